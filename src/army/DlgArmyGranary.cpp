/*
 * Lets the player give crop from the manor and from a city's troops to the city's granary.
 * SetParam with code 0 asks for the granary and the hero list; the two replies fill the figures
 * and build the rows. A moved slider passes on the change since its last value, which goes into
 * the shown crop, the total and, for a row, that troop's entry in m_troopCrop. The contribute
 * button sends the amounts, and a successful answer starts over with code 0.
 */
#include "army/DlgArmyGranary.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleTroopLookup.h"
#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "heroes/HeroRecord.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"

REGISTER_DIALOG(CDlgArmyGranaryInside, CDlgArmyGranaryInside::IDD);
REGISTER_DIALOG(CDlgArmyGranary, CDlgArmyGranary::IDD);

namespace dlg_army_granary {

void SetText(CWndObject& label, const char* format, int a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  if (auto* edit = dynamic_cast<CCtrlEdit*>(&label)) {
    edit->SetWindowText(text);
  } else if (auto* stat = dynamic_cast<CCtrlStatic*>(&label)) {
    stat->SetWindowText(text);
  }
}

int Int(const Json::Value& from, const char* key) { return jsonget::as::Int(from, key); }

std::string AlertText(int amount) {
  const char* label = getIMultLangController()->get_SysResStringByID(CDlgArmyGranary::kAlertText);
  return std::string(label ? label : "") + ":" + std::to_string(amount);
}

}  // namespace dlg_army_granary

// ---- dialog 189: one troop

void CDlgArmyGranaryInside::DoDataExchange(void* data) {
  DDX_Control(data, 1001, m_imgBg);
  DDX_Control(data, IDC_PORTRAIT, m_imgPortrait);
  DDX_Control(data, IDC_NAME, m_stName);
  DDX_Control(data, IDC_SOLDIER, m_imgSoldier);
  DDX_Control(data, IDC_COUNT, m_stCount);
  DDX_Control(data, 1007, m_stCaption[0]);
  DDX_Control(data, IDC_CROP, m_stCrop);
  DDX_Control(data, 1009, m_stCaption[1]);
  DDX_Control(data, IDC_EDIT, m_edContribution);
  DDX_Control(data, IDC_SLIDER, m_sldContribution);
}

void CDlgArmyGranaryInside::BindEvent() {
  m_sldContribution.m_OnValueChanged.bind(this, &CDlgArmyGranaryInside::OnSliderChanged);
}

void CDlgArmyGranaryInside::SetParam(int, void* data) {
  m_owner = static_cast<CDlgArmyGranary*>(data);
  m_edContribution.SetWindowText("0");
}

void CDlgArmyGranaryInside::newNetPackage(void* packet) {
  namespace d = dlg_army_granary;
  if (!packet || !isVisible()) return;
  const Json::Value& hero = *static_cast<const Json::Value*>(packet);
  const Json::Value& name = jsonget::Member(hero, "name");
  m_stName.SetWindowTextWithUTF8(name.isString() ? name.asCString() : "");
  const Json::Value& troop = jsonget::Member(hero, "troop");
  SetBattleAtlasFrame(m_imgPortrait, kAtlasFace, d::Int(hero, "icon"));
  SetBattleAtlasFrame(m_imgSoldier, kAtlasSoldier, d::Int(troop, "soldierID"));
  // The fourth entry of carrys is the crop the troop has with it, and so the most its slider may
  // give.
  const int carried = jsonget::as::Int(jsonget::Element(jsonget::Member(troop, "carrys"), 3));
  if (carried > 0) {
    m_sldContribution.m_nMin = 0;
    m_sldContribution.m_nMax = carried;
    m_sldContribution.SetValue(0);
    m_sldContribution.SetStatus(enSTATUS_NORMAL);
  } else {
    m_sldContribution.SetStatus(enSTATUS_DISABLED);
  }
  d::SetText(m_stCrop, "%d", carried);
  d::SetText(m_stCount, "*%d", d::Int(troop, "soldierNum"));
  m_troopID = d::Int(troop, "id");
}

// The granary is told the change, not the value: a slider going from 0 to 30 and back to 20
// reports 30 and then -10, which leaves 20 for the troop. m_lastValue has to follow each call, or
// later changes would be counted from the wrong place.
void CDlgArmyGranaryInside::OnSliderChanged(unsigned, long value) {
  const int v = static_cast<int>(value);
  if (m_owner) m_owner->UpdateHeroSupply(m_troopID, v - m_lastValue);
  m_lastValue = v;
  dlg_army_granary::SetText(m_edContribution, "%d", v);
}

// ---- dialog 117: the granary

void CDlgArmyGranary::DoDataExchange(void* data) {
  const int images[7] = {1039, 1040, 1043, 1046, 1048, 1053, 1056};
  for (int i = 0; i < 7; ++i) DDX_Control(data, images[i], m_img[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_FILL, m_stFill);
  DDX_Control(data, IDC_MANOR_EDIT, m_edManor);
  DDX_Control(data, IDC_MANOR_SLIDER, m_sldManor);
  DDX_Control(data, IDC_MANOR_CROP, m_stManorCrop);
  DDX_Control(data, IDC_BTN_CONTRIBUTE, m_btnContribute);
  DDX_Control(data, IDC_LIST, m_list);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  const int texts[4] = {1041, 1044, 1047, 1051};
  for (int i = 0; i < 4; ++i) DDX_Control(data, texts[i], m_stText[i]);
}

void CDlgArmyGranary::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgArmyGranary::OnBtncloseClick);
  m_btnContribute.m_OnClick.bind(this, &CDlgArmyGranary::OnBtncontributeClick);
  m_btnHelp.m_OnClick.bind(this, &CDlgArmyGranary::OnBtnhelpClick);
  m_sldManor.m_OnValueChanged.bind(this, &CDlgArmyGranary::OnManorSlider);
}

bool CDlgArmyGranary::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_cityID = 0;
  m_edManor.BindSlider(&m_sldManor);
  return true;
}

CDlgArmyGranaryInside* CDlgArmyGranary::Row(int i) {
  if (i < 0 || i >= m_list.GetRowCount()) return nullptr;
  return dynamic_cast<CDlgArmyGranaryInside*>(m_list.GetColObj(i, 0));
}

void CDlgArmyGranary::SetParam(int code, void* data) {
  if (code == 0) {
    // Kept before the requests go out, because FillRows picks the rows by it when the hero list
    // comes.
    m_cityID = HeroParamInt(data);
    char body[64];
    std::snprintf(body, sizeof body, "{\"cityID\":%d}", m_cityID);
    getNetDataCenter()->SendOP(kOpGranary, body);
    getNetDataCenter()->SendOP(kOpHeroList, nullptr);
    m_sldManor.SetValue(0);
  } else if (code == 1) {
    // Remembered apart from m_total, so that RecountTotal can put it back when a reply makes the
    // total anew.
    m_granted += HeroParamInt(data);
    UpdateSupply(HeroParamInt(data));
  }
}

void CDlgArmyGranary::ShowFill() {
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d", m_shownCrop, m_cropMax);
  m_stFill.SetWindowText(text);
}

void CDlgArmyGranary::UpdateSupply(int delta) {
  m_shownCrop += delta;
  m_total += delta;
  ShowFill();
}

// The first move of a troop's slider makes its entry at 0 and adds to it. An entry moved back to 0
// stays in the map and is still sent.
void CDlgArmyGranary::UpdateHeroSupply(int troopId, int delta) {
  UpdateSupply(delta);
  m_troopCrop[troopId] += delta;
}

void CDlgArmyGranary::OnManorSlider(unsigned, long value) {
  const int v = static_cast<int>(value);
  UpdateSupply(v - m_manorContribution);
  m_manorContribution = v;
  dlg_army_granary::SetText(m_edManor, "%d", v);
}

// With 100 from the manor, 20 added by code 1 and troops giving 30 and 5, the total is 155. The
// granary reply and the hero list both end with this count, so neither has to come first.
void CDlgArmyGranary::RecountTotal() {
  m_total = m_manorContribution + m_granted;
  for (const auto& entry : m_troopCrop) m_total += entry.second;
}

void CDlgArmyGranary::newNetPackage(void* packet) {
  namespace d = dlg_army_granary;
  if (!packet || !isVisible()) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (!jsonget::as::IsInt(reply, "op")) return;
  const int op = jsonget::as::Int(reply, "op");
  if (op == kOpGranaryReply) {
    m_shownCrop = d::Int(reply, "crop");
    m_cropMax = d::Int(reply, "cropMax");
    ShowFill();
    m_manorCrop = std::atoi(jsonget::as::Text(reply, "manorCrop").c_str());
    if (m_manorCrop > 0) {
      m_sldManor.m_nMin = 0;
      m_sldManor.m_nMax = m_manorCrop;
      m_sldManor.SetValue(0);
    }
    m_sldManor.SetValue(0);
    d::SetText(m_stManorCrop, "%d", m_manorCrop);
    m_edManor.SetWindowText("0");
    m_edManor.SetMinValue(0);
    m_edManor.SetMaxValue(m_manorCrop);
    m_edManor.BindSlider(&m_sldManor);
    // The slider is back at zero, so the value its changes are counted from must be too: left at
    // 50, a move to 10 would count as -40.
    m_manorContribution = 0;
    RecountTotal();
  } else if (op == kOpHeroListReply) {
    FillRows(reply);
    RecountTotal();
  } else if (op == 104 && d::Int(reply, "c_op") == kOpContribute && jsonget::as::IsInt(reply, "ret") &&
             d::Int(reply, "ret") == 0) {
    // Asking again brings the server's new figures and fresh rows. The alert takes m_total, so it
    // has to be made before that is cleared; m_granted is cleared too, or the recount after the
    // new replies would bring it back.
    SetParam(0, HeroParam(m_cityID));
    ShowUsrAlertMsg_UTF8(d::AlertText(m_total).c_str());
    m_total = 0;
    m_granted = 0;
  }
}

void CDlgArmyGranary::FillRows(const Json::Value& reply) {
  m_list.ClearAllItems();
  // The entries belong to the rows just removed; kept, they would be sent for sliders that are no
  // longer there.
  m_troopCrop.clear();
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  if (!heroes.isArray()) return;
  for (const Json::Value& hero : heroes) {
    if (jsonget::as::Int(jsonget::Member(hero, "troop"), "cityID") != m_cityID) continue;
    // A troop whose cityID is missing or no integer is left out, whatever number Int made of it in
    // the line above.
    if (!jsonget::as::IsInt(jsonget::Member(hero, "troop"), "cityID")) continue;
    auto* row = new CDlgArmyGranaryInside;
    if (!AppendRowDialog(m_list, row, CDlgArmyGranaryInside::IDD)) break;
    Json::Value copy = hero;
    // The record goes in before the owner is set, so a slider change during the filling finds no
    // owner and cannot reach the granary's totals.
    row->newNetPackage(&copy);
    row->SetParam(0, this);
  }
}

void CDlgArmyGranary::OnBtncontributeClick() {
  if (m_total == 0) {
    ShowUsrAlertMsg_UTF8(dlg_army_granary::AlertText(0).c_str());
    return;
  }
  getNetDataCenter()->SendOP(kOpContribute, BuildContribution().c_str());
}

// City 12 with 100 from the manor and 30 from troop 7 gives
// {"op":515,"cityID":12,"supplyManorCrop":100,"supplyTroopCrop":[{"troopID":7,"crop":30}]}. Troops
// stand in ascending order of id, as the map keeps them; without entries the array is empty.
std::string CDlgArmyGranary::BuildContribution() const {
  std::string body = "{\"op\":515,\"cityID\":" + std::to_string(m_cityID) +
                     ",\"supplyManorCrop\":" + std::to_string(m_manorContribution) + ",\"supplyTroopCrop\":[";
  bool first = true;
  for (const auto& entry : m_troopCrop) {
    if (!first) body += ",";
    body += "{\"troopID\":" + std::to_string(entry.first) + ",\"crop\":" + std::to_string(entry.second) + "}";
    first = false;
  }
  return body + "]}";
}
