/*
 * Fills one row from a soldier type id and sends that id to the server when the button is pressed.
 * SetParam must come before the click, as the request is built from the id it stored.
 */
#include "army/Dlgchoose.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/INetDataCenter.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"

REGISTER_DIALOG(CDlgchoose, CDlgchoose::IDD);

void SetLangTextIfAny(CCtrlStatic& label, int id) {
  const std::string text = HudText(id);
  if (!text.empty()) label.SetWindowTextWithUTF8(text.c_str());
}

void CDlgchoose::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_BTN_CHOOSE, m_btnChoose);
}

void CDlgchoose::BindEvent() { m_btnChoose.m_OnClick.bind(this, &CDlgchoose::OnBtnchooseClick); }

void CDlgchoose::SetParam(int /*code*/, void* data) {
  m_iSoldierID = static_cast<int>(reinterpret_cast<intptr_t>(data));
  // Each type owns a block of 100 text ids: type 3 has its name at 5000301 and its description at
  // 5000302. The sum is done in 64 bits so that a large id cannot overflow the multiplication.
  SetLangTextIfAny(m_stName, LangTextID(5000001 + 100 * int64_t{m_iSoldierID}));
  SetLangTextIfAny(m_stDesc, LangTextID(5000002 + 100 * int64_t{m_iSoldierID}));
  SetSpriteFrame(m_imgIcon, HeroSpriteOf(kSpriteSoldier), m_iSoldierID, true);
}

void CDlgchoose::OnBtnchooseClick() {
  char body[64];
  std::snprintf(body, sizeof body, "{\"soldierID\":%d}", m_iSoldierID);
  getNetDataCenter()->SendOP(kOpChoose, body);
}
