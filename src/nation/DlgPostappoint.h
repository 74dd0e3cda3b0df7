/*
 * Declares a dialog that is its own message box delegate: it passes itself to the confirmation box
 * and gets the answer in MessageBoxCallBack. The pending name and the two box ids carry the state
 * between the click and that answer.
 */
#pragma once
// The corps posts dialog (dialog 234), for the corps master: the
// sub-masters in a grid of two per row with their count against the
// limit, and two post actions on a typed name, each asked first.
#include <json/json.h>

#include <string>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgpostappoint : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 234,
    IDC_IMG_BG = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_IMG_PANEL1 = 1004,
    IDC_IMG_PANEL2 = 1005,
    IDC_IMG_PANEL3 = 1006,
    IDC_STATIC_TITLE = 1007,
    IDC_STATIC_LABEL1 = 1008,
    IDC_STATIC_LABEL2 = 1009,
    IDC_IMG_EDIT1 = 1010,
    IDC_EDIT_NAME1 = 1011,
    IDC_BTN_ACTION1 = 1012,
    IDC_STATIC_LABEL3 = 1013,
    IDC_STATIC_LABEL4 = 1014,
    IDC_IMG_EDIT2 = 1015,
    IDC_EDIT_NAME2 = 1016,
    IDC_BTN_ACTION2 = 1017,
    IDC_STATIC_LABEL5 = 1018,
    IDC_STATIC_COUNT = 1019,
    IDC_GRID = 1020,
    IDC_IMG_GRID = 1021,
    IDC_STATIC_LABEL6 = 1022,
  };
  // kOpPosts is answered by kOpPostsReply. kOpDismiss is sent by the grid's rows, not by this
  // class, and must equal the constant of the same name in CDlgPostappointInside for the
  // dismissal's answer to be recognised here.
  enum { kOpPosts = 1817, kOpPostsReply = 1818, kOpDismiss = 1819, kOpAction2 = 1821, kOpAction1 = 1823 };
  // The two question texts are filled with the typed name as their one replacement.
  static constexpr int kTextAsk1 = 53038701;
  static constexpr int kTextAsk2 = 53038601;
  static constexpr int kTextDone1 = 53038901;
  static constexpr int kTextDone2 = 53039001;
  static constexpr int kTextDismissed = 53039101;

  ~CDlgpostappoint() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int messageId, int button) override;

  // Closing only hides the dialog, so the grid keeps the rows of the last reply when it is shown
  // again.
  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnAction1Click() { Ask(m_editName1, kTextAsk1, m_nBox1); }
  void OnBtnAction2Click() { Ask(m_editName2, kTextAsk2, m_nBox2); }

  CMyUIImage m_imgBg;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgDeco[7];  // 1003-1006, 1010, 1015, 1021
  CCtrlStatic m_stLabels[7];  // 1007-1009, 1013, 1014, 1018, 1022
  CCtrlEdit m_editName1;
  CMyUIButton m_btnAction1;
  CCtrlEdit m_editName2;
  CMyUIButton m_btnAction2;
  CCtrlStatic m_stCount;
  // Owns the row dialogs placed in it, so a pointer to a row must not be kept across OnPosts,
  // which clears the grid.
  CCtrlList m_grid;

 private:
  void Ask(const CCtrlEdit& edit, int textId, int& box);
  void OnPosts(const Json::Value& reply);

  // The name the latest question was asked about, and the one a confirmation sends.
  std::string m_strPending;  // UTF-8
  // Id of the open question for action 1, or -1 when the latest question was not about it; m_nBox2
  // does the same for action 2.
  int m_nBox1 = -1;
  int m_nBox2 = -1;
};
