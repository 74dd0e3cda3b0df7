/*
 * Opens the barracks for one manor tile and closes it once a recruit succeeds. SetParam stores the
 * manor and the tile, asks the server for that building and hands both on to the recruit page;
 * packets go through newNetPackage to the base class, also when the dialog has just been hidden.
 * Of the buttons bound here, close alone has an effect.
 */
#include "army/DlgBarracks.h"

#include <cstdio>
#include <string>

#include "army/RecruitShared.h"
#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "heroes/HeroRecord.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgBarracks, CDlgBarracks::IDD);

void CDlgBarracks::DoDataExchange(void* data) {
  // Pictures first: they are drawn under the rest.
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_TITLE, m_imgTitle);
  DDX_Control(data, IDC_IMG_PANE, m_imgPane);
  DDX_Control(data, IDC_IMG_RULE, m_imgRule);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_BTN_BUILD, m_btnBuild);
  DDX_Control(data, IDC_BTN_RECRUIT, m_btnRecruit);
  DDX_Control(data, IDC_PAGE, m_page);
}

void CDlgBarracks::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgBarracks::OnBtnCloseClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgBarracks::OnBtnNothingClick);
  m_btnBuild.m_OnClick.bind(this, &CDlgBarracks::OnBtnNothingClick);
  m_btnRecruit.m_OnClick.bind(this, &CDlgBarracks::OnBtnNothingClick);
}

void CDlgBarracks::SetParam(int code, void* data) {
  m_nManorId = code;
  m_nTileId = HeroParamInt(data);
  char body[96];
  std::snprintf(body, sizeof body, "{\"op\":801,\"manorID\":%d,\"tileID\":%d}", m_nManorId, m_nTileId);
  getNetDataCenter()->SendOP(kOpBuildingAsk, body);
  // data goes on as it came: the tile id travels in the pointer's value, and nothing here reads
  // through it.
  m_page.SetParam(m_nManorId, data);
}

void CDlgBarracks::newNetPackage(void* packet) {
  const Json::Value* reply = citydlg::AsReply(packet);
  if (reply && isVisible() && citydlg::IsSuccessOf(*reply, kOpRecruit)) {
    // The barracks closes on the manor, whose recruit queue shows the
    // recruit; the player is told what began.
    const std::string told = recruitrow::TakeAskedText();
    // The text may be empty; the dialog then closes without an alert.
    if (!told.empty()) citydlg::Alert(told);
    SetShow(false);
  }
  // The recruit page reads the building's reply.
  CMyDialog::newNetPackage(packet);
}
