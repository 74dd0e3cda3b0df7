#pragma once
// The applications page (dialog 232) of the corps window, for the corps
// master: every application, walked page by page into one list with a
// check box per row; the checked ones are approved or refused one by one,
// or, when every row of two or more is checked, all at once after a
// question. A name opens the applicant's information.
#include <json/json.h>

#include <utility>
#include <vector>

#include "core/MessageBoxDelegate.h"
#include "nation/PagedWalk.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlList.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgauditingmember : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 232,
    IDC_LIST_APPLYS = 1001,
    IDC_BTN_CHECK_ALL = 1002,
    IDC_BTN_APPROVE = 1003,
    IDC_BTN_REFUSE = 1004,
    IDC_IMG_BG = 1005,
  };
  enum { kColCheck = 0, kColName, kColPrestige, kColDevelop, kColMartial, kColTribute, kColDroit, kColNobility };
  static constexpr int kTextApproveAllAsk = 53038201;
  static constexpr int kTextRefuseAllAsk = 53038301;

  ~CDlgauditingmember() override = default;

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

  void SendCommand(int page);

  void OnBtnCheckAllClick();
  void OnBtnApproveClick() { Decide(true); }
  void OnBtnRefuseClick() { Decide(false); }

  bool IsRequesting() const { return m_bRequesting; }
  // (applicant's user id, application record id) per row.
  const std::vector<std::pair<int, int>>& Targets() const { return m_targets; }
  // The check box of a row, null when it has none.
  CCtrlCheckBox* CheckOf(int row);

  CMyListCtrl m_list;
  CMyUIButton m_btnCheckAll;
  CMyUIButton m_btnApprove;
  CMyUIButton m_btnRefuse;
  CMyUIImage m_imgBg;

 private:
  void OnApplications(const Json::Value& reply);
  void Decide(bool approve);

  bool m_bRequesting = false;
  int m_nPage = 0;
  int m_nMaxPage = 0;
  std::vector<std::pair<int, int>> m_targets;
  int m_nApproveAllBox = -1;
  int m_nRefuseAllBox = -1;
  CPagedWalk m_walk;
};
