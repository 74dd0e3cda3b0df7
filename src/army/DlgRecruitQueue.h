#pragma once
// The recruit queue (dialog 111): every recruiting in progress on one
// manor, one row (dialog 186) per recruiting tile, from the manor detail
// (reply 704), and a button that finishes them all for gold after a
// confirmation (op 823, answered by 824 with the price). The manor map
// ticks it once a second while it is shown; ended rows go.
#include <json/json.h>

#include <vector>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgRecruitListInside;

class CDlgRecruitQueue : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 111,
    IDC_BTN_CLOSE = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_BG = 1043,
    IDC_BTN_FINISH = 1044,
    IDC_IMG_TITLE = 1046,
    IDC_IMG_LIST = 1047,
    IDC_LIST = 1048,
  };
  enum { kCodeDetail = 1 };
  enum { kOpManorReply = 704, kOpFinish = 823, kOpFinishPrice = 824 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  // Code 1: a pointer to a manor detail (reply 704).
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  int OnTimer(int timerId, void* data) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnFinishClick();

  const std::vector<CDlgRecruitListInside*>& Rows() const { return m_rows; }
  int ManorId() const { return m_nManorId; }
  bool GoldConfirmed() const { return m_bGoldConfirmed; }

  CMyUIButton m_btnClose, m_btnFinish;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgBg, m_imgTitle, m_imgList;
  CMyListCtrl m_list;

 private:
  void Build(const Json::Value& detail);
  void SendFinish(int confirm);

  Json::Value m_detail;
  int m_nManorId = 0;
  std::vector<CDlgRecruitListInside*> m_rows;  // owned by the list
  bool m_bGoldConfirmed = false;
};
