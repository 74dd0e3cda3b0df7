/*
 * Asks for the name of a player to appoint and gives it once to the receiver. OpenAppointment is
 * the way in: it fills the description, sets the receiver and then shows the popup. The receiver
 * is held as a plain pointer, so it must outlive the open popup.
 */
#include "nation/DlgInfluenceOminate.h"

#include <string>

#include "hud/ChatHtml.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgInfluenceOminate, CDlgInfluenceOminate::IDD);

void CDlgInfluenceOminate::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco[0]);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco[1]);
  DDX_Control(data, IDC_IMG_DECO3, m_imgDeco[2]);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_STATIC_LABEL, m_stLabel);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_EDIT_DESC, m_editDesc);
  DDX_Control(data, IDC_EDIT_NAME, m_editName);
  DDX_Control(data, IDC_BTN_APPOINT, m_btnAppoint);
}

void CDlgInfluenceOminate::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgInfluenceOminate::OnBtncloseClick);
  m_btnAppoint.m_OnClick.bind(this, &CDlgInfluenceOminate::OnBtnInstateClick);
}

bool CDlgInfluenceOminate::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_editDesc.m_bReadOnly = true;
  m_editDesc.m_bMultiLine = true;
  return true;
}

void CDlgInfluenceOminate::Intialize(double textId) {
  m_editName.Clear();
  m_editDesc.Clear();
  // Without a parser the description stays empty, but the name can still be entered and sent.
  if (CChatParse* parser = CreateChatParse()) {
    parser->ParseToEditWithUTF8(offices::Text(static_cast<int>(textId)), m_editDesc, offices::kDefaultColour);
    DeleteChatParse(parser);
  }
  m_editDesc.SetViewPos({0, 0});
}

void CDlgInfluenceOminate::OnBtnInstateClick() {
  if (!m_pCallBack) return;
  IAppointedCallBack* callback = m_pCallBack;
  // Cleared before the call, so a second click sends nothing and a receiver that opens the popup
  // again keeps its new registration. An empty name is passed on unchanged.
  m_pCallBack = nullptr;
  const std::string name = m_editName.GetText();
  SetVisible(false);
  callback->OnAppointed(name.c_str());
}

namespace offices {

void OpenAppointment(int textId, IAppointedCallBack* callback) {
  const int handle = GetUI()->CreateDialog(kDlgAppoint, 0);
  auto* popup = dynamic_cast<CDlgInfluenceOminate*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  // If the dialog is missing or of another class, nothing opens and the receiver is never called.
  if (!popup) return;
  popup->Intialize(textId);
  popup->SetAppointedCallBack(callback);
  GetUI()->SetShow(handle, true, true);
  popup->BindToTop(true);
}

}  // namespace offices
