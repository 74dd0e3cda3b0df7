/*
 * Shows one name and sends the dismissal of its user once the player confirms. The answer is
 * handled by the posts dialog, which then rebuilds the grid; newNetPackage does nothing here.
 */
#include "nation/DlgPostappointInside.h"

#include <string>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "hud/DlgSysMessageBox.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgPostappointInside, CDlgPostappointInside::IDD);

void CDlgPostappointInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_BTN_DISMISS, m_btnDismiss);
}

void CDlgPostappointInside::BindEvent() {
  m_btnDismiss.m_OnClick.bind(this, &CDlgPostappointInside::OnBtnDismissClick);
}

// The text is kept as well as shown, because the dismiss question quotes it. Null counts as an
// empty name.
void CDlgPostappointInside::SetUserName(const char* utf8) {
  m_strName = utf8 ? utf8 : "";
  m_stName.SetWindowTextWithUTF8(m_strName.c_str());
}

void CDlgPostappointInside::OnBtnDismissClick() {
  std::string ask;
  getIMultLangController()->get_MultiLangWordByIDWithRepStrs(kTextDismissAsk, {m_strName}, ask);
  SysMessageBox(ask.c_str(), 1, this);
}

// The box id is ignored because this row asks just one kind of question. The request names the
// user by id, so SetUserID must have been called first.
void CDlgPostappointInside::MessageBoxCallBack(int, int button) {
  if (button != 1) return;
  // The server reads the body with its leading blank.
  getNetDataCenter()->SendOP(kOpDismiss, (" {\"id\":" + std::to_string(m_nUserId) + "}").c_str());
}
