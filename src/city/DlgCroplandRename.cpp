/*
 * Collects a new name and sends it for the target that was set last. SetParam codes 0 and 2 pick
 * the target and its mode, codes 1 and 3 only fill the edit, and the confirm click chooses op and
 * id by the mode. The box stays open after sending; when the successful result arrives,
 * newNetPackage asks for the manors or reloads the hero screen and then hides the box.
 */
#include "city/DlgCroplandRename.h"

#include <cstdio>

#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCroplandRename, CDlgCroplandRename::IDD);

void CDlgCroplandRename::DoDataExchange(void* data) {
  const int images[] = {1001, 1004, 1006};
  for (int i = 0; i < 3; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  DDX_Control(data, IDC_STATIC_HEADING, m_stHeading);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_PROMPT, m_stPrompt);
  DDX_Control(data, IDC_EDIT_NAME, m_editName);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgCroplandRename::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgCroplandRename::OnBtn2Click);
  m_btnConfirm.m_OnClick.bind(this, &CDlgCroplandRename::OnBtnConfirmBgClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgCroplandRename::OnBtnCancelClick);
}

void CDlgCroplandRename::SetParam(int code, void* data) {
  switch (code) {
    case kCodeManor:
      m_iManorID = citydlg::PtrInt(data);
      m_iMode = kModeManor;
      m_stPrompt.SetWindowTextWithUTF8(citydlg::KeyText(57, 601, 2).c_str());
      m_stHeading.SetWindowTextWithUTF8(citydlg::KeyText(58, 3, 51).c_str());
      break;
    case kCodeCity:
      // The city id serves only to look up the present name; the rename request carries the manor
      // id of code 0.
      m_iCityID = citydlg::PtrInt(data);
      m_editName.SetWindowTextWithUTF8(getSysResManager()->GetManorName(m_iCityID).c_str());
      break;
    case kCodeHero:
      m_iHeroID = citydlg::PtrInt(data);
      m_iMode = kModeHero;
      m_stPrompt.SetWindowTextWithUTF8(citydlg::KeyText(57, 601, 3).c_str());
      m_stHeading.SetWindowTextWithUTF8(citydlg::KeyText(57, 601, 4).c_str());
      break;
    case kCodeHeroName:
      if (data) m_editName.SetWindowTextWithUTF8(static_cast<const std::string*>(data)->c_str());
      break;
    default:
      break;
  }
}

void CDlgCroplandRename::OnBtnConfirmBgClick() {
  const std::string name = CTString::GB2UTF8(m_editName.GetText().c_str());
  // The limit counts UTF-8 bytes, not characters: five three-byte characters make 15 and pass, six
  // make 18 and are refused.
  if (name.empty() || name.size() > kMaxNameBytes) {
    citydlg::Alert(citydlg::KeyText(57, 600, 99));
    return;
  }
  int op = 0;
  int id = 0;
  if (m_iMode == kModeManor) {
    op = kOpManorName;
    id = m_iManorID;
  } else if (m_iMode == kModeHero) {
    op = kOpHeroName;
    id = m_iHeroID;
  } else {
    // Mode 0, before a target is set, sends nothing.
    return;
  }
  // The name is the player's own text: escaped, never pasted as it is.
  char body[256];
  // snprintf returns the length the full text needs, so a result of 256 or more means a cut body,
  // which is not sent.
  const int n = std::snprintf(body, sizeof body, "{\"id\":%d,\"name\":\"%s\"}", id, CRVLog::JsonEscape(name).c_str());
  if (n > 0 && n < static_cast<int>(sizeof body)) getNetDataCenter()->SendOP(op, body);
}

void CDlgCroplandRename::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply) return;
  const int op = citydlg::SuccessfulOp(*reply);
  if (op == kOpHeroName) {
    citydlg::Alert(citydlg::KeyText(53, 352, 1));
    GetUI()->SetParam(GetUI()->CreateDialog(kDlgHeroScreen, 0), kHeroScreenReload, citydlg::IntPtr(1));
  } else if (op == kOpManorName) {
    citydlg::Alert(citydlg::KeyText(53, 352, 1));
    // The manors are asked again because the list the client holds was read before the rename.
    getNetDataCenter()->SendOP(kOpManors, nullptr);
  } else {
    return;
  }
  // Only the result of its own request closes the box: a building's result
  // must not close it under the player's typing.
  SetShow(false);
}
