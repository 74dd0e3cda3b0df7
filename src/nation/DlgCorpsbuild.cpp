/*
 * Collects a corps name and a declaration and offers them to the receiver set through
 * SetInputCallBack. Establish checks that both fields are filled, then the receiver's return value
 * decides whether the box closes. The receiver is used for one accepted input only, so it must be
 * set again before the box is reused.
 */
#include "nation/DlgCorpsbuild.h"

#include <string>

#include "core/GameApp.h"
#include "hud/HudText.h"
#include "nation/CorpsCommon.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgcorpsbuild, CDlgcorpsbuild::IDD);

void CDlgcorpsbuild::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_EDIT_NAME, m_editName);
  DDX_Control(data, IDC_STATIC_DECLARATION, m_stDeclaration);
  DDX_Control(data, IDC_EDIT_DECLARATION, m_editDeclaration);
  DDX_Control(data, IDC_STATIC_HINT, m_stHint);
  DDX_Control(data, IDC_STATIC_NOTE, m_stNote);
  DDX_Control(data, IDC_BTN_ESTABLISH, m_btnEstablish);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgcorpsbuild::BindEvent() {
  m_btnEstablish.m_OnClick.bind(this, &CDlgcorpsbuild::OnBtnEstablishClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgcorpsbuild::OnBtnCancelClick);
}

bool CDlgcorpsbuild::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editName.Clear();
  m_editDeclaration.Clear();
  return true;
}

void CDlgcorpsbuild::SetMostCharacters(int most) {
  // A negative limit is treated as 0. The value is also kept for the message in RefWndPro, so
  // limit and message agree.
  m_nMost = most > 0 ? most : 0;
  m_editName.SetMaxLen(m_nMost);
  m_editDeclaration.SetMaxLen(m_nMost);
}

void CDlgcorpsbuild::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  // Raised by an edit when typing passes its limit; without a limit there is no number to report,
  // so nothing is said.
  if (event == enREFEVENT_BEYONDMAXLEN && m_nMost > 0) corps::AlertTooLong(m_nMost);
}

void CDlgcorpsbuild::OnBtnEstablishClick() {
  if (!m_pCallback) return;
  std::string name, declaration;
  m_editName.GetWindowText(name);
  m_editDeclaration.GetWindowText(declaration);
  // A field left empty is named, rather than Establish doing nothing.
  if (name.empty() || declaration.empty()) {
    ShowUsrAlertMsg_UTF8(HudText(name.empty() ? kTextNoName : kTextNoDeclaration));
    return;
  }
  // Zero means refused: the box stays open with both texts, so the player can correct them.
  if (m_pCallback->OnInPutFinished(name.c_str(), declaration.c_str()) == 0) return;
  SetShow(false);
  // Dropped after the call, so a receiver set from inside OnInPutFinished would be cleared here
  // too.
  m_pCallback = nullptr;
}
