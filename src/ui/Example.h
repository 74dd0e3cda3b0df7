#pragma once
// The framework's sample dialog (id 1001): a worked example of the pattern
// every game dialog follows, with member controls bound by control id,
// buttons bound to handlers and a list filled row by row. Nothing in the
// game opens it; the client's --dialog 1001 shows it.
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CExample : public CMyDialog {
 public:
  enum {
    IDD = 1001,
    IDC_LIST = 1001,
    IDC_TEXT = 1002,
    IDC_BTN_ADD = 1003,
    IDC_BTN_CLEAR = 1004,
    IDC_BTN_DELETE = 1005,
  };
  // The row Delete removes (while the list has more rows than that).
  static constexpr int kDeleteRow = 10;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;

  // Add: appends 50 rows.
  void OnBtnClicked();
  // Clear: empties the list.
  void OnBtn2Clicked();
  // Delete: removes row kDeleteRow.
  void OnBtn3Clicked();

  CMyListCtrl m_list;
  CCtrlStatic m_text;
  CMyUIButton m_btnAdd;
  CMyUIButton m_btnClear;
  CMyUIButton m_btnDelete;
};
