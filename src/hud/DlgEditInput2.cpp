/*
 * Shows an explanatory text above an input line and hands the entered text to a callback. The
 * intro goes through s_introWriter, which can be replaced, or in as plain text when that is empty.
 * The box closes on confirm only if the callback accepts the text.
 */
#include "hud/DlgEditInput2.h"

#include <string>

#include "hud/ChatHtml.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgEditInput2, CDlgEditInput2::IDD);

std::function<void(CCtrlEdit&, const char*, unsigned)> CDlgEditInput2::s_introWriter = WriteChatMarkupToEdit;

void CDlgEditInput2::DoDataExchange(void* data) {
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_IMG_1, m_img1);
  DDX_Control(data, IDC_EDIT_INTRO, m_editIntro);
  DDX_Control(data, IDC_IMG_2, m_img2);
  DDX_Control(data, IDC_EDIT_INPUT, m_editInput);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgEditInput2::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgEditInput2::OnBtnCloseBtnClick);
  m_btnConfirm.m_OnClick.bind(this, &CDlgEditInput2::OnBtnConfirmBtnClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgEditInput2::OnBtnCancelBtnClick);
}

bool CDlgEditInput2::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editIntro.m_bReadOnly = true;
  m_editIntro.RebuildLine(0);
  return true;
}

void CDlgEditInput2::SetIntroContent(const char* utf8) {
  // The old intro is removed first, so the writer starts from an empty edit. A null text then
  // leaves the intro blank.
  m_editIntro.Clear();
  if (!utf8) utf8 = "";
  if (s_introWriter) {
    s_introWriter(m_editIntro, utf8, kIntroColour);
  } else {
    m_editIntro.ReplaceWithUTF8(utf8, kIntroColour, 0, nullptr);
  }
  m_editIntro.SetViewPos({0, 0});
}

void CDlgEditInput2::OnBtnConfirmBtnClick() {
  // Without a callback, confirm does nothing and the box stays open; close and cancel still hide
  // it.
  if (!m_pCallback) return;
  std::string text;
  m_editInput.GetWindowText(text);
  if (m_pCallback->OnInputFinished(text.c_str())) SetShow(false);
}
