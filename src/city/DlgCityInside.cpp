/*
 * Fills the figures page from an op 602 reply. SetParam stores the city id under one code and
 * hands the reply to ShowDetail under another, so an id alone changes no text. The value controls
 * sit at the even ids and are reached through Value.
 */
#include "city/DlgCityInside.h"

#include "city/CityShared.h"
#include "core/SysResManager.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCityInside, CDlgCityInside::IDD);

void CDlgCityInside::DoDataExchange(void* data) {
  for (int i = 0; i < kTexts; ++i) DDX_Control(data, kFirstText + i, m_stText[i]);
  for (int i = 0; i < kButtons; ++i) DDX_Control(data, kFirstButton + i, m_btnQuicken[i]);
  for (int i = 0; i < kImages; ++i) DDX_Control(data, kFirstImage + i, m_img[i]);
}

void CDlgCityInside::BindEvent() {
  m_btnQuicken[0].m_OnClick.bind(this, &CDlgCityInside::OnBtnquickenbtn1Click);
  for (int i = 1; i < kButtons; ++i) m_btnQuicken[i].m_OnClick.bind(this, &CDlgCityInside::OnBtnquickenClick);
}

void CDlgCityInside::SetParam(int code, void* data) {
  if (code == kCodeCity) {
    m_iCityID = citydlg::PtrInt(data);
  } else if (code == kCodeDetail && citydlg::AsReply(data)) {
    ShowDetail(*citydlg::AsReply(data));
  }
}

void CDlgCityInside::ShowDetail(const Json::Value& reply) {
  // Writes strings only: a missing key or a value of another type leaves the control's earlier
  // text standing.
  const auto text = [&](int controlId, const char* key) {
    const Json::Value& value = jsonget::Member(reply, key);
    if (value.isString()) Value(controlId).SetWindowTextWithUTF8(value.asCString());
  };
  text(1002, "size");
  text(1004, "manorNum");
  const Json::Value& droit = jsonget::Member(reply, "droit");
  if (droit.isString()) {
    Value(1006).SetWindowTextWithUTF8(FillTexts(citydlg::KeyText(57, 600, 26), {droit.asString()}).c_str());
  } else if (jsonget::as::IsInt(reply, "droit")) {
    // The reply gives the governor's rank as a number: named as the city
    // window names it.
    const int rank = jsonget::as::Int(reply, "droit");
    // The rank is widened to 64 bits before one is added, so the largest int cannot overflow. Rank
    // 0 looks up entry 1.
    Value(1006).SetWindowTextWithUTF8(citydlg::KeyText(28, 2, HeldInt(int64_t{rank} + 1)).c_str());
  }
  // The city's kind comes from the resources by the reply's own city id. Where that gives nothing,
  // the reply's specialty stands in if it is a string; otherwise the field is emptied.
  if (!jsonget::Member(reply, "cityID").isNull()) {
    const char* kind = getSysResManager()->GetCityKind(jsonget::Int(reply, "cityID"));
    const Json::Value& specialty = jsonget::Member(reply, "specialty");
    std::string shown = kind ? kind : "";
    if (shown.empty()) shown = specialty.isString() ? specialty.asString() : std::string();
    Value(1008).SetWindowTextWithUTF8(shown.c_str());
  }
  text(1010, "satrap");
  text(1012, "soldierNum");
  text(1014, "trade");
  text(1016, "defend");
  text(1018, "traffic");
  text(1020, "police");
  text(1022, "crop");
}

void CDlgCityInside::OnBtnquickenbtn1Click() {
  const int nobility = GetUI()->CreateDialog(kDlgNobility, 0);
  GetUI()->SetParam(nobility, 0, nullptr);
  GetUI()->SetShow(nobility, true, true);
}
