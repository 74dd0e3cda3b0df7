/*
 * Routes numbered codes from an opener into the embedded tactics editor, and turns its buttons
 * into calls on that editor. Confirming only sends the request; the dialog stays open until the
 * server's result comes back through newNetPackage. The frame keeps no tactics of its own, so
 * everything set by code lives in the editor.
 */
#include "army/Dlgatkdefbg.h"

#include <json/json.h>

#include <vector>

#include "core/GameApp.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgatkdefbg, CDlgatkdefbg::IDD);

namespace dlg_atk_def_bg {

constexpr int kTextTitle = 57084005;

}  // namespace dlg_atk_def_bg

void CDlgatkdefbg::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_BTN_RESET, m_btnReset);
  DDX_Control(data, IDC_DLG_EDITOR, m_dlgEditor);
}

void CDlgatkdefbg::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgatkdefbg::OnBtncloseClick);
  m_btnConfirm.m_OnClick.bind(this, &CDlgatkdefbg::OnBtnconfirmClick);
  m_btnReset.m_OnClick.bind(this, &CDlgatkdefbg::OnBtnresetClick);
}

bool CDlgatkdefbg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stTitle.SetWindowTextWithUTF8(HudText(dlg_atk_def_bg::kTextTitle));
  return true;
}

void CDlgatkdefbg::SetParam(int code, void* data) {
  const int value = HeroParamInt(data);
  switch (code) {
    case 0: m_dlgEditor.SetHeroId(value); break;
    case 1: m_dlgEditor.SetMode(value); break;
    case 2: m_dlgEditor.SetFormation(value); break;
    case 3:
      if (value != 0) m_dlgEditor.SetDefaults();
      break;
    case 4:
      // Codes 4 and 6 carry an address instead of a number. The caller must pass a Json::Value
      // here and a vector of int for code 6; null leaves the editor as it is.
      if (data) m_dlgEditor.SetTroopJsonData(*static_cast<const Json::Value*>(data));
      break;
    case 5: m_dlgEditor.SetBatch(value != 0); break;
    case 6:
      if (data) m_dlgEditor.SetBatchHeroes(*static_cast<const std::vector<int>*>(data));
      break;
    default: break;
  }
}

void CDlgatkdefbg::OnBtnresetClick() {
  m_dlgEditor.SetDefaults();
  m_dlgEditor.SetAllComboBox();
}

void CDlgatkdefbg::newNetPackage(void* packet) {
  // While hidden the dialog drops the packet altogether, the base class's handling included.
  if (!packet || !isVisible()) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (!jsonget::as::IsInt(reply, "op")) return;
  if (jsonget::as::Int(reply, "op") == 104) {
    const Json::Value& err = jsonget::Member(reply, "errstr");
    if (err.isString()) ShowUsrAlertMsg_UTF8(err.asCString());
    const Json::Value& cop = jsonget::Member(reply, "c_op");
    const Json::Value& ret = jsonget::Member(reply, "ret");
    // An errstr is shown whichever request the result answers, but only c_op 409 with ret 0 closes
    // the dialog. Both must be integers first, so a reply without ret does not count as success.
    if (jsonget::as::IsInt(cop) && jsonget::as::IsInt(ret) && jsonget::as::Int(cop) == 409 &&
        jsonget::as::Int(ret) == 0) {
      ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(53, 244, 1));
      SetShow(false);
    }
  }
  CMyDialog::newNetPackage(packet);
}
