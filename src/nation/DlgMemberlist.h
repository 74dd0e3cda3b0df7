#pragma once
// The corps members page (dialog 231) of the corps window: one page of
// members at a time with first, previous, next and last buttons, sorted by
// the server by one of three titled columns; a name opens the player's
// information and the removal cell, for members the player may remove,
// asks before removing.
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/ListCtrlHeaderMgr.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

struct struMember {
  int id = 0;
  std::string name;
  int postID = 0;
  std::string post;
  std::string prestigeLevel;
  int develop = 0;
  int martial = 0;
  int tribute = 0;
  std::string droitName;
  std::string nobilityName;
  int officialID = 0;
  std::string officialName;
  int removePower = 0;
};

class CDlgmemberlist : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 231,
    IDC_LIST_MEMBERS = 1002,
    IDC_BTN_FIRST = 1003,
    IDC_BTN_PREV = 1004,
    IDC_BTN_NEXT = 1005,
    IDC_BTN_LAST = 1006,
    IDC_STATIC_PAGE = 1007,
    IDC_IMG_BG = 1008,
  };
  enum { kColName = 0, kColPost, kColPrestige, kColDroit, kColNobility, kColOfficial, kColRemove, kCols };
  static constexpr int kTextRemoveCell = 57040000;
  static constexpr int kTextRemoveAsk = 53037401;

  ~CDlgmemberlist() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 233 with a null pointer: forget, fetch afresh when next shown.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  void SendCommand(int page, int rankType, int order);
  void InsertNewRow(struMember* member);
  void ClearMemberList();

  void OnBtnFirstClick() { SendCommand(1, m_nRankType, m_nOrder); }
  void OnBtnPrevClick();
  void OnBtnNextClick();
  void OnBtnLastClick() { SendCommand(m_nMaxPage, m_nRankType, m_nOrder); }
  void OnTitleClick(unsigned col, long);

  bool IsLoaded() const { return m_bLoaded; }
  int CurrentPage() const { return m_nPage; }
  int LastPage() const { return m_nMaxPage; }
  const std::vector<std::unique_ptr<struMember>>& Members() const { return m_members; }

  CMyListCtrl m_list;
  CMyUIButton m_btnFirst;
  CMyUIButton m_btnPrev;
  CMyUIButton m_btnNext;
  CMyUIButton m_btnLast;
  CCtrlStatic m_stPage;
  CMyUIImage m_imgBg;

 private:
  void OnMembers(const Json::Value& reply);

  bool m_bLoaded = false;
  int m_nPage = 0;
  int m_nMaxPage = 0;
  int m_nRankType = 0;
  int m_nOrder = 1;
  int m_nRemoveId = 0;
  int m_nRemoveBox = -1;
  std::vector<std::unique_ptr<struMember>> m_members;
  CListCtrlHeaderMgr m_header;
};
