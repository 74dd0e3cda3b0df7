/*
 * Shows a message box that is either a plain notice or an offer to reconnect. SetParam fills the
 * texts and picks the mode, and m_nMode decides what the two buttons do. When the connection is
 * lost, confirm starts a login and leaves the box open, and newNetPackage hides it once a
 * successful login reply comes in.
 */
#include "hud/DlgMsgBox.h"

#include <json/json.h>

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "core/scenes/LoadingLayer.h"
#include "core/GameApp.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgMsgBox, CDlgMsgBox::IDD);

namespace {

constexpr int kTextNoticeConfirm = 57000105;
constexpr int kTextReconnect = 57000089;
constexpr int kReloginWaitMs = 5000;
constexpr int kMsgBoxOpLoginReply = 6;

}  // namespace

void CDlgMsgBox::DoDataExchange(void* data) {
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_TEXT, m_stText);
  DDX_Control(data, IDC_STATIC_TEXT2, m_stText2);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
}

void CDlgMsgBox::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgMsgBox::OnBtnCloseClick);
  m_btnConfirm.m_OnClick.bind(this, &CDlgMsgBox::OnBtnConfirmClick);
}

bool CDlgMsgBox::OnInitDialog() {
  CMyDialog::OnInitDialog();
  BindToFront();
  return true;
}

// Code 0 also sets notice mode, so for a lost connection the text has to be sent before code 2;
// the other way round would undo the mode.
void CDlgMsgBox::SetParam(int code, void* data) {
  const char* text = static_cast<const char*>(data);
  switch (code) {
    case 0:
      m_stText.SetWindowTextWithUTF8(text);
      m_nMode = MODE_NOTICE;
      m_btnConfirm.SetWindowTextWithUTF8(getIMultLangController()->get_SysResStringByID(kTextNoticeConfirm));
      break;
    case 1: m_stText2.SetWindowTextWithUTF8(text); break;
    case 2:
      m_nMode = MODE_CONNECTION_LOST;
      m_btnConfirm.SetWindowTextWithUTF8(getIMultLangController()->get_SysResStringByID(kTextReconnect));
      break;
    default: break;
  }
}

void CDlgMsgBox::newNetPackage(void* packet) {
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // "ret" has to be present as an integer, so that a reply without it is not taken for success.
  if (jsonget::Int(reply, "op") != kMsgBoxOpLoginReply || !jsonget::Member(reply, "ret").isInt() ||
      jsonget::Int(reply, "ret") != 0) {
    return;
  }
  getLoadingLayer()->endLoading();
  UnLockScreen();
  SetShow(false);
}

void CDlgMsgBox::OnBtnConfirmClick() {
  if (m_nMode != MODE_CONNECTION_LOST) {
    SetShow(false);
    return;
  }
  // The box stays until the login reply arrives.
  getNetDataCenter()->Login();
  // newNetPackage ends this loading display when the login succeeds.
  getLoadingLayer()->startLoading(kReloginWaitMs);
  UnLockScreen();
}

void CDlgMsgBox::OnBtnCloseClick() {
  if (m_nMode == MODE_CONNECTION_LOST) {
    CSystemDirector::setActiveScene(SCENE_LOGIN);
    UnLockScreen();
  }
  SetShow(false);
}
