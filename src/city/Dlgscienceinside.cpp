/*
 * Shows one technology record and sends what its button asks for. The list hands a record to
 * SetParam, which passes it on to newNetPackage; that fills the controls and stores the technology
 * id, the price and any soldier type ids. The click handler works from those stored values alone,
 * since the record is gone by then: it either opens the choice dialog or sends the upgrade
 * request.
 */
#include "city/Dlgscienceinside.h"

#include <cstdio>
#include <string>

#include "army/Dlgchoose.h"
#include "city/CityShared.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/GeoHelpers.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgscienceinside, CDlgscienceinside::IDD);

namespace dlg_science_inside {

constexpr int kTextChoose = 57084010;  // the upgrade button of a choice of soldier types

}  // namespace dlg_science_inside

void CDlgscienceinside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_ICON, m_imgIcon);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_DESC, m_stDesc);
  DDX_Control(data, IDC_STATIC_PRICE_CAPTION, m_stPriceCaption);
  DDX_Control(data, IDC_IMG_PRICE, m_imgPrice);
  DDX_Control(data, IDC_STATIC_PRICE, m_stPrice);
  DDX_Control(data, IDC_BTN_UPGRADE, m_btnUpgrade);
  DDX_Control(data, IDC_STATIC_REASON, m_stReason);
}

void CDlgscienceinside::BindEvent() {
  m_btnUpgrade.m_OnClick.bind(this, &CDlgscienceinside::OnBtnuplevelbtnClick);
}

void CDlgscienceinside::ShowIcon(int techId) {
  IImageObj* picture = nullptr;
  tagRECT rect{0, 0, 0, 0};
  // Without a frame for the id, as with the initial -1, the picture shown before stays.
  if (getSysResManager()->getSpriteAtlasFrame(kAtlasTech, techId, picture, rect) && picture)
    m_imgIcon.SetImage(picture, rect, true);
}

void CDlgscienceinside::SetParam(int code, void* data) {
  if (code == kCodeRecord) {
    newNetPackage(data);
  } else if (code == kCodeTech) {
    // The id travels in the pointer value itself; nothing is dereferenced.
    m_iTechID = citydlg::PtrInt(data);
    ShowIcon(m_iTechID);
  }
}

void CDlgscienceinside::newNetPackage(void* packet) {
  namespace d = dlg_science_inside;
  const Json::Value* tech = citydlg::AsReply(packet);
  if (!tech) return;
  const Json::Value& id = jsonget::Member(*tech, "id");
  if (id.isInt()) m_iTechID = id.asInt();
  ShowIcon(m_iTechID);

  // Both branches set the price, reason and button controls in full, because the list reuses a row
  // for later records and a control left out would keep its earlier state.
  if (jsonget::Bool(*tech, "canUpgrade")) {
    m_stReason.SetVisible(false);
    m_stPriceCaption.SetVisible(true);
    m_imgPrice.SetVisible(true);
    m_stPrice.SetVisible(true);
    m_btnUpgrade.SetStatus(0);
  } else {
    m_btnUpgrade.SetStatus(2);
    // The reason takes the price's place: the price goes with its caption.
    m_stPriceCaption.SetVisible(false);
    m_imgPrice.SetVisible(false);
    m_stPrice.SetVisible(false);
    m_stReason.SetWindowTextWithUTF8(jsonget::String(*tech, "reason").c_str());
    m_stReason.SetVisible(true);
  }

  const Json::Value& coin = jsonget::Member(*tech, "coin");
  if (coin.isInt()) m_iCoin = coin.asInt();
  char text[32];
  m_stLevel.SetWindowTextWithUTF8(LevelMark(jsonget::Int(*tech, "level")).c_str());
  std::snprintf(text, sizeof text, "%d", m_iCoin);
  m_stPrice.SetWindowText(text);
  // Text ids step by 100 per technology: technology 12 has its name at 2001201 and its description
  // at 2001202. The 64-bit factor keeps the product from overflowing an int.
  SetLangTextIfAny(m_stName, LangTextID(2000001 + 100 * int64_t{m_iTechID}));
  SetLangTextIfAny(m_stDesc, LangTextID(2000002 + 100 * int64_t{m_iTechID}));

  const Json::Value& soldierIDs = jsonget::Member(*tech, "soldierIDs");
  // Offered soldier types turn the button into the opener of the choice dialog. The array is
  // copied because the click comes after the record is gone.
  if (!soldierIDs.isNull()) {
    m_btnUpgrade.SetWindowTextWithUTF8(citydlg::LangText(d::kTextChoose).c_str());
    m_bChoice = true;
    m_soldierIDs = soldierIDs;
  }

  const Json::Value& soldierID = jsonget::Member(*tech, "soldierID");
  // Must follow the technology's own icon and texts, which it overwrites with the chosen
  // soldier's: soldier 3 takes texts 5000301 and 5000302. An id of 0 or less leaves the
  // technology's.
  if (soldierID.isInt() && soldierID.asInt() > 0) {
    const int soldier = soldierID.asInt();
    SetLangTextIfAny(m_stName, LangTextID(5000001 + 100 * int64_t{soldier}));
    SetLangTextIfAny(m_stDesc, LangTextID(5000002 + 100 * int64_t{soldier}));
    SetSpriteFrame(m_imgIcon, HeroSpriteOf(kSpriteSoldier), soldier, true);
  }
}

void CDlgscienceinside::OnBtnuplevelbtnClick() {
  if (m_bChoice) {
    const int choice = GetUI()->CreateDialog(kDlgChoice, 0);
    GetUI()->SetShow(choice, true, true);
    // Passes the address of the row's own copy, not of a temporary.
    GetUI()->SetParam(choice, 0, &m_soldierIDs);
    return;
  }
  if (CRVLog::Format("{\"op\":223,\"techID\":%d}", m_iTechID)) getNetDataCenter()->SendOP(kOpUpgrade, CRVLog::tmpBuffer());
}
