#pragma once
// The members page (dialog 270) of the nation introduction: the nation's
// players page by page, sortable by prestige and nobility, searched by name
// or for the player himself. A name opens that player's information; the
// king opens the rights dialog on another member from the last column.
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/ListCtrlHeaderMgr.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgInfluenceSubject : public CMyDialog {
 public:
  enum {
    IDD = 270,
    IDC_STATIC_LABEL = 1001,
    IDC_IMG_DECO1 = 1002,
    IDC_EDIT_NAME = 1003,
    IDC_BTN_SEARCH = 1004,
    IDC_BTN_MYSELF = 1005,
    IDC_LIST_MEMBERS = 1006,
    IDC_BTN_FIRST = 1007,
    IDC_BTN_PREV = 1008,
    IDC_BTN_NEXT = 1009,
    IDC_BTN_LAST = 1010,
    IDC_STATIC_PAGE = 1011,
    IDC_IMG_DECO2 = 1012,
  };
  enum { kColName = 0, kColPrestige, kColDroit, kColNobility, kColRights, kCols };
  enum { kOpMembers = 1105, kOpMembersReply = 1106, kTextRights = 57040022 };

  ~CDlgInfluenceSubject() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  // Page with a name filter (UTF-8), the current rank type and sort.
  void SendCommand(int page, const std::string& name);

  void OnBtnCheckClick();
  void OnBtnCheckMyselfClick();
  void OnBtnFirstPageClick() { SendCommand(1, m_strFilter); }
  void OnBtnPreviousClick() { SendCommand(m_nPage - 1, m_strFilter); }
  void OnBtnNextClick() { SendCommand(m_nPage + 1, m_strFilter); }
  void OnBtnLastPageClick() { SendCommand(m_nMaxPage, m_strFilter); }
  void OnListTitleClick(unsigned col, long);

  bool IsLoaded() const { return m_bLoaded; }
  int CurrentPage() const { return m_nPage; }
  const std::string& Filter() const { return m_strFilter; }
  const std::vector<std::pair<int, int>>& Members() const { return m_members; }

  CCtrlStatic m_stLabel;
  CMyUIImage m_imgDeco[2];
  CCtrlEdit m_editName;
  CMyUIButton m_btnSearch;
  CMyUIButton m_btnMyself;
  CMyListCtrl m_list;
  CMyUIButton m_btnFirst;
  CMyUIButton m_btnPrev;
  CMyUIButton m_btnNext;
  CMyUIButton m_btnLast;
  CCtrlStatic m_stPage;

 private:
  void OnList(const Json::Value& reply);

  int m_nPage = 0;
  int m_nMaxPage = 0;
  bool m_bLoaded = false;
  std::vector<std::pair<int, int>> m_members;  // (user id, droit) per row
  CListCtrlHeaderMgr m_header;
  int m_nSort = 1;
  int m_nRankType = 1;
  std::string m_strFilter;
};
