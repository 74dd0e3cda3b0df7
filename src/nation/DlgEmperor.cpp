/*
 * Shows a command for one city and the heroes who can join it, driven by a chain of requests.
 * SetParam stores the city and asks for the command; its reply fills the status lines and asks for
 * the heroes; the hero reply builds the cards. A successful sign-up starts the chain again, so
 * both the soldier counts and the cards are refreshed. The stored city id is used at each stage
 * and must be set before the first reply.
 */
#include "nation/DlgEmperor.h"

#include <cstdint>
#include <string>

#include "core/GameRecords.h"
#include "core/WorldTime.h"
#include "heroes/HeroRecord.h"
#include "hud/HoldRows.h"
#include "hud/HudText.h"
#include "items/HeroCards.h"
#include "nation/DlgBackDrop.h"
#include "nation/OfficesCommon.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgEmperor, CDlgEmperor::IDD);

namespace dlg_emperor {

// The status line: the soldiers the sign-ups need and those signed up.
constexpr int kTextNeed = 57084009;

}  // namespace dlg_emperor

void CDlgEmperor::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_DECO1, m_imgDeco[0]);
  DDX_Control(data, IDC_IMG_DECO2, m_imgDeco[1]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_STATIC_CITY, m_stCity);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabels[0]);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabels[1]);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabels[2]);
  DDX_Control(data, IDC_STATIC_END, m_stEnd);
  DDX_Control(data, IDC_STATIC_NEED, m_stNeed);
  DDX_Control(data, IDC_LIST_HEROES, m_list);
}

void CDlgEmperor::BindEvent() { m_btnClose.m_OnClick.bind(this, &CDlgEmperor::OnBtnCloseClick); }

bool CDlgEmperor::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stEnd.m_dwColor = kEndColour;
  return true;
}

void CDlgEmperor::SetParam(int code, void* data) {
  if (code != kCodeCity) return;
  // The id travels inside the pointer value and is not an address, so it must never be
  // dereferenced. A null pointer therefore means city 0.
  m_nCityID = static_cast<int>(reinterpret_cast<intptr_t>(data));
  offices::Send(kOpCommand, "");
}

void CDlgEmperor::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (!reply.isObject() || !reply.isMember("op")) return;
  // Tested before the switch because a sign-up result is recognised by c_op rather than op. The
  // presence of ret is checked as well, so a packet without it is not taken for success.
  if (reply.isMember("ret") && jsonget::Int(reply, "ret") == 0 && reply.isMember("c_op") &&
      jsonget::Int(reply, "c_op") == kOpSignUp) {
    offices::Send(kOpCommand, "");
    return;
  }
  switch (jsonget::Int(reply, "op")) {
    case kOpHeroesReply: ReadHero(m_nCityID, m_list, reply); break;
    case kOpCommandReply: OnCommand(reply); break;
    default: break;
  }
}

void CDlgEmperor::OnCommand(const Json::Value& reply) {
  std::string end;
  WORLD_TIME::WorldTimeTick2TimeStr(jsonget::Int(reply, "nextTime"), end);
  m_stEnd.SetWindowTextWithUTF8(end.c_str());
  // The order of the numbers matters to the text: the total required comes first, then the number
  // signed up.
  const std::string need = FillNumbers(HudText(dlg_emperor::kTextNeed), {jsonget::Int(reply, "totalSoldierNum"),
                                                                  jsonget::Int(reply, "currSoldierNum")});
  m_stNeed.SetWindowTextWithUTF8(need.c_str());
  // A city id without a record leaves the city's name as it was.
  if (const CITY_ITEM* city = CITY_ITEM::getCityItemById(m_nCityID)) m_stCity.SetWindowTextWithUTF8(city->strName.c_str());
  // Heroes are requested only now, so the cards always follow a command reply.
  offices::Send(kOpHeroes, "");
}

// Works on the list and city it is given rather than on the members. The list is emptied first, so
// a reply without a heroes array leaves no cards.
void CDlgEmperor::ReadHero(int cityId, CCtrlList& list, const Json::Value& reply) {
  list.ClearAllItems();
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  for (Json::ArrayIndex i = 0; heroes.isArray() && i < heroes.size(); ++i) {
    if (!heroes[i].isObject()) continue;
    HERO_INFO hero;
    ReadHeroCard(heroes[i], hero);
    // A hero with status 0 gets a card whatever the troop status; with any other status, only
    // kTroopReady earns one.
    if (hero.iStatus != 0 && hero.iTroopStatus != CDlgBackDrop::kTroopReady) continue;
    auto* card = new CDlgBackDrop;
    if (!AppendRowDialog(list, card, CDlgBackDrop::IDD)) break;
    // The two calls use the pointer differently: the first packs the city id into it, the second
    // passes a real address. That hero lives only for this turn of the loop, so the pointer must
    // not be kept after the call.
    card->SetParam(CDlgBackDrop::kCodeCity, reinterpret_cast<void*>(static_cast<intptr_t>(cityId)));
    card->SetParam(CDlgBackDrop::kCodeHero, const_cast<HERO_INFO*>(&hero));
  }
}
