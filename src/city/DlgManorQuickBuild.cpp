/*
 * Binds the quick-build window's controls to members and its five buttons to handlers, of which
 * the close handler is the one with an effect. The control ids do not follow the order of the
 * members, so the texts go through a small table.
 */
#include "city/DlgManorQuickBuild.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgManorQuickBuild, CDlgManorQuickBuild::IDD);

namespace dlgmanorquickbuild {

// Position gives the index in m_stLaid: 1006 is m_stLaid[0] and 1011 is m_stLaid[3]. The length
// must stay equal to that array's size and to the 8 of the loop in DoDataExchange.
const int kLaid[] = {1006, 1007, 1008, 1011, 1012, 1013, 1015, 1016};

}  // namespace dlgmanorquickbuild

void CDlgManorQuickBuild::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BG, m_imgBg);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  for (int i = 0; i < 8; ++i) DDX_Control(data, dlgmanorquickbuild::kLaid[i], m_stLaid[i]);
  DDX_Control(data, IDC_CHK_FIRST, m_chk[0]);
  // The second check box is found by the id after the first, 1010, which has no name of its own in
  // the enum.
  DDX_Control(data, IDC_CHK_FIRST + 1, m_chk[1]);
  DDX_Control(data, IDC_BTN_BEGIN, m_btnBegin);
  DDX_Control(data, IDC_BTN_LEFT, m_btnLeft);
  DDX_Control(data, IDC_BTN_RIGHT, m_btnRight);
  DDX_Control(data, IDC_IMG_LAID, m_imgLaid);
  DDX_Control(data, IDC_EDIT, m_edit);
  DDX_Control(data, IDC_PROGRESS, m_progress);
  DDX_Control(data, IDC_LAST, m_stLast);
}

void CDlgManorQuickBuild::BindEvent() {
  m_btnHelp.m_OnClick.bind(this, &CDlgManorQuickBuild::OnBtnHelpBtnClick);
  m_btnClose.m_OnClick.bind(this, &CDlgManorQuickBuild::OnBtnCloseBtnClick);
  m_btnBegin.m_OnClick.bind(this, &CDlgManorQuickBuild::OnBtnBeginBuildBtnClick);
  m_btnLeft.m_OnClick.bind(this, &CDlgManorQuickBuild::OnBtnLeftClick);
  m_btnRight.m_OnClick.bind(this, &CDlgManorQuickBuild::OnBtnRightClick);
}
