/*
 * Asks the server for one hero by id, draws the reply on the dialog's controls and shows a tip
 * while an icon is pressed. SetParam blanks the dialog and sends the request; newNetPackage hands
 * the matching reply to Draw404, which keeps a copy and ends with DrawStrip. Both drawing methods
 * note in m_iconMap which window handle stands for which element of the kept reply. RefWndPro
 * reads that map to turn a press into ShowEqu or ShowCommonTip, so the map and the copy must come
 * from the same reply.
 */
#include "heroes/DlgOtherHeroInfo.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/DlgHeroSkillInside.h"
#include "heroes/HeroRecord.h"
#include "hud/ChatColor.h"
#include "hud/ChatPublish.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgOtherHeroInfo, CDlgOtherHeroInfo::IDD);

namespace dlg_other_hero_info {

constexpr int kTextRounds = 57000106;
constexpr int kTextOneRound = 60000209;
constexpr int kTextTacticOn = 57040026;
constexpr int kTextTacticOff = 57040027;
constexpr int kTextCount = 57060005;
constexpr int kTextQuality = 57060006;
constexpr int kTextLevel = 57060007;
constexpr int kTextNote = 57060008;
// Added to an equipment's "color" to get a colour index: color 3 becomes index 103.
constexpr int kQualityColourBase = 100;
constexpr int kBodyColourIndex = 101;
// Buff ids "9", "10", "11": their icons' frames, unlit in sprite 3 and lit
// in sprite 2.
const char* const kBuffIds[3] = {"9", "10", "11"};
// Matched to kBuffIds by position. The frames do not follow the ids: "9" and "10" have 32 and 33,
// but "11" has 31.
constexpr int kBuffFrames[3] = {32, 33, 31};
// The order must match the consecutive control ids that start at IDC_STATIC_FORCE, and kStepKeys
// must keep the same order.
const char* const kAttrKeys[4] = {"force", "govern", "intelligence", "politics"};
const char* const kStepKeys[4] = {"forceStep", "governStep", "intelligenceStep", "politicsStep"};
// These four strings are both the kind stored in m_iconMap and the member name in the reply.
// RefWndPro looks the element up by them, so they must stay equal to the reply's keys.
const char* const kKindEquip = "equipments";
const char* const kKindSkill = "skills";
const char* const kKindFormation = "formations";
const char* const kKindStunt = "stunts";

// A value that is missing or no integer leaves the label as it was, which after Reset means blank.
// The format must take exactly one int.
void SetIntText(CCtrlStatic& label, const Json::Value& from, const char* key, const char* format) {
  const Json::Value& v = jsonget::Member(from, key);
  if (!v.isInt()) return;
  char text[32];
  std::snprintf(text, sizeof text, format, v.asInt());
  label.SetWindowText(text);
}

void SetPairText(CCtrlStatic& label, int a, int b) {
  // Two ints of at most 11 characters, the slash and the end mark need 24 bytes, so 32 are enough.
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", a, b);
  label.SetWindowText(text);
}

int IntOr0(const Json::Value& from, const char* key) {
  // Set beforehand so that a member that is missing or no integer reads as 0.
  int v = 0;
  HeroInt(from, key, v);
  return v;
}

// Draws the frame of the sprite when the sprite has a picture and the
// frame; false otherwise.
bool DrawFrame(CCtrlImage& image, int spriteId, int frame) {
  return SetSpriteFrame(image, HeroSpriteOf(spriteId), frame, true);
}

}  // namespace dlg_other_hero_info

CDlgOtherHeroInfo::CDlgOtherHeroInfo() { InitFormationVec(); }

void CDlgOtherHeroInfo::InitFormationVec() {
  // Indexed by the troop's formationID to give the key of the formation's name in group 48: id 2
  // gives 201. Draw404 checks the id against kFormationCount and not against the size of this
  // table, so the table must not be shorter than that constant.
  m_vecFormation = {213, 206, 201, 202, 198, 207, 212, 209, 200, 204, 208, 216};
}

void CDlgOtherHeroInfo::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_IMG_PORTRAIT_FRAME, m_imgPortraitFrame);
  for (int i = 0; i < 3; ++i) DDX_Control(data, IDC_IMG_EQUIP_BG_FIRST + i, m_imgPlate[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_CITY_LABEL, m_stCityLabel);
  DDX_Control(data, IDC_STATIC_CITY, m_stCity);
  DDX_Control(data, IDC_STATIC_MORALE_LABEL, m_stMoraleLabel);
  DDX_Control(data, IDC_STATIC_MORALE, m_stMorale);
  DDX_Control(data, IDC_BTN_ISSUANCE, m_btnIssuance);
  DDX_Control(data, IDC_IMG_PORTRAIT, m_imgPortrait);
  DDX_Control(data, IDC_STATIC_POTENTIAL_LABEL, m_stPotentialLabel);
  DDX_Control(data, IDC_STATIC_POTENTIAL, m_stPotential);
  for (int i = 0; i < kLabels; ++i) {
    // Label, value and step each have a run of consecutive ids, and index i means the same
    // attribute in all three.
    DDX_Control(data, IDC_STATIC_ATTR_LABEL_FIRST + i, m_stAttrLabel[i]);
    DDX_Control(data, IDC_STATIC_FORCE + i, m_stAttr[i]);
    DDX_Control(data, IDC_STATIC_FORCE_STEP + i, m_stStep[i]);
  }
  DDX_Control(data, IDC_IMG_FORMATION, m_imgFormation);
  DDX_Control(data, IDC_IMG_SOLDIER, m_imgSoldier);
  DDX_Control(data, IDC_STATIC_FORMATION, m_stFormation);
  DDX_Control(data, IDC_STATIC_SOLDIER, m_stSoldier);
  DDX_Control(data, IDC_STATIC_SOLDIERS, m_stSoldiers);
  DDX_Control(data, IDC_STATIC_ROUNDS_LABEL, m_stRoundsLabel);
  DDX_Control(data, IDC_STATIC_ROUNDS, m_stRounds);
  DDX_Control(data, IDC_STATIC_LOAD_LABEL, m_stLoadLabel);
  DDX_Control(data, IDC_STATIC_LOAD, m_stLoad);
  DDX_Control(data, IDC_STATIC_ATTACK_LABEL, m_stAttackLabel);
  DDX_Control(data, IDC_STATIC_ATTACK, m_stAttack);
  DDX_Control(data, IDC_STATIC_DEFEND_LABEL, m_stDefendLabel);
  DDX_Control(data, IDC_STATIC_DEFEND, m_stDefend);
  // Index is the equipment's place less one: place 1 is m_imgEquip[0].
  DDX_Control(data, IDC_IMG_EQUIP_1, m_imgEquip[0]);
  DDX_Control(data, IDC_IMG_EQUIP_2, m_imgEquip[1]);
  DDX_Control(data, IDC_IMG_EQUIP_3, m_imgEquip[2]);
  DDX_Control(data, IDC_IMG_EQUIP_4, m_imgEquip[3]);
  DDX_Control(data, IDC_IMG_EQUIP_5, m_imgEquip[4]);
  for (int i = 0; i < kBuffs; ++i) DDX_Control(data, IDC_IMG_BUFF_FIRST + i, m_imgBuff[i]);
}

void CDlgOtherHeroInfo::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgOtherHeroInfo::OnBtnCloseClick);
  m_btnIssuance.m_OnClick.bind(this, &CDlgOtherHeroInfo::OnBtnIssuanceClick);
}

bool CDlgOtherHeroInfo::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // One tip window is made here and used again for every icon; it stays hidden until a press fills
  // it.
  m_tip.Create(CDlgChatTip::IDD, nullptr);
  m_tip.SetVisible(false);
  Reset();
  return true;
}

void CDlgOtherHeroInfo::Reset() {
  m_imgFormation.SetVisible(false);
  m_imgSoldier.SetVisible(false);
  for (CMyUIImage& slot : m_imgEquip) slot.SetVisible(false);
  CCtrlStatic* texts[] = {&m_stName,   &m_stLevel,     &m_stCity,      &m_stMorale, &m_stPotential,
                          &m_stFormation, &m_stSoldier, &m_stSoldiers, &m_stRounds, &m_stLoad,
                          &m_stAttack, &m_stDefend};
  for (CCtrlStatic* text : texts) text->SetWindowText("");
  for (int i = 0; i < kLabels; ++i) {
    m_stAttr[i].SetWindowText("");
    m_stStep[i].SetWindowText("");
  }
  // Without its entry an equipment or strip icon answers no press, so nothing can point into the
  // old reply while the new one is awaited.
  m_iconMap.clear();
  m_nFormationId = 0;
  m_nSoldierId = 0;
}

void CDlgOtherHeroInfo::SetParam(int code, void* data) {
  if (code != kCodeShowHero) return;
  // Blanking comes before the request, so the texts of the hero shown before are gone while the
  // reply is on its way.
  Reset();
  BindToTop(true);
  SetVisible(true);
  // The longest body, with an id of 11 characters, takes 18 characters and the end mark.
  char body[100];
  std::snprintf(body, sizeof body, "{\"id\":%d}", HeroParamInt(data));
  getNetDataCenter()->SendOP(kOpHeroDetail, body);
}

void CDlgOtherHeroInfo::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const Json::Value& op = jsonget::Member(reply, "op");
  // Packets with another op are ignored, as is one whose op is no integer.
  if (!op.isInt() || op.asInt() != kOpHeroDetailReply) return;
  Draw404(reply);
}

void CDlgOtherHeroInfo::OnBtnCloseClick() {
  // The tip is a window of its own, created without a parent, so it is taken down here as well.
  HideTip();
  SetShow(false);
}

void CDlgOtherHeroInfo::OnBtnIssuanceClick() {
  PublishDirectWithUTF8(enPUBLISH_HERO, m_strName.c_str(), m_nHeroId);
  // The dialog gives up the top place that SetParam gave it, so that the chat opened next can come
  // in front.
  BindToTop(false);
  GetUI()->SetParam(GetUI()->CreateDialog(kDlgChat, 0), kChatCodePublish, HeroParam(kChatCodePublish));
}

void CDlgOtherHeroInfo::HideTip() {
  // A hidden tip is not cleared here, which is why ShowCommonTip and ShowEqu call Clear themselves
  // before filling it.
  if (!m_tip.IsVisible()) return;
  m_tip.SetVisible(false);
  m_tip.Clear();
}

CDlgHeroSkillInside* CDlgOtherHeroInfo::Strip() const {
  // Only the handle is kept and the dialog is looked up on each call. The result is null before a
  // strip was made and when the handle belongs to a dialog of another type, so callers must test
  // it.
  if (m_hStrip < 1) return nullptr;
  return dynamic_cast<CDlgHeroSkillInside*>(static_cast<CUI*>(GetUI())->GetDlg(m_hStrip));
}

bool CDlgOtherHeroInfo::IconOf(const CWndObject& wnd, std::string& kind, int& index) const {
  const auto it = m_iconMap.find(wnd.GetHandle());
  // When the window is not in the map, kind and index are left untouched.
  if (it == m_iconMap.end()) return false;
  kind = it->second.first;
  index = it->second.second;
  return true;
}

void CDlgOtherHeroInfo::Draw404(const Json::Value& hero) {
  namespace d = dlg_other_hero_info;
  ISysResManager* res = getSysResManager();
  // The copy outlives the packet: m_iconMap holds only a kind and an index, and a later press
  // reads the element from here.
  m_json404 = hero;
  HeroInt(hero, "id", m_nHeroId);
  const Json::Value& name = jsonget::Member(hero, "name");
  m_strName = name.isString() ? name.asString() : std::string();
  const Json::Value& troop = jsonget::Member(hero, "troop");

  // The troop's formation and soldier kind.
  m_nFormationId = d::IntOr0(troop, "formationID");
  m_nSoldierId = d::IntOr0(troop, "soldierID");
  // The image is visible only when its frame could be drawn, so an id without a picture also
  // leaves nothing to press.
  m_imgFormation.SetVisible(d::DrawFrame(m_imgFormation, kSpriteFormation, m_nFormationId));
  m_imgSoldier.SetVisible(d::DrawFrame(m_imgSoldier, kSpriteSoldier, m_nSoldierId));
  const char* soldier = res->GetIniString(5, m_nSoldierId, 1);
  if (soldier && *soldier) m_stSoldier.SetWindowTextWithUTF8(soldier);

  // Buffs: unlit first, then lit for each buff the hero has.
  for (int i = 0; i < kBuffs; ++i) d::DrawFrame(m_imgBuff[i], kSpriteBuffOff, d::kBuffFrames[i]);
  const Json::Value& buffs = jsonget::Member(hero, "buffs");
  if (buffs.isArray()) {
    for (const Json::Value& buff : buffs) {
      const Json::Value& id = jsonget::Member(buff, "id");
      if (!id.isString()) continue;
      for (int i = 0; i < kBuffs; ++i) {
        // Buff ids are strings in the reply. The lit picture has the same frame number as the
        // unlit one but comes from another sprite: id "10" puts frame 33 of the lit sprite on the
        // second icon. Other ids light nothing.
        if (id.asString() == d::kBuffIds[i]) d::DrawFrame(m_imgBuff[i], kSpriteHeroState, d::kBuffFrames[i]);
      }
    }
  }

  // The id comes from the reply and is used as an index into the table, so it is checked on both
  // sides first.
  if (m_nFormationId >= 0 && m_nFormationId < kFormationCount) {
    const char* formation = res->GetIniString(48, m_vecFormation[static_cast<size_t>(m_nFormationId)], 1);
    if (formation && *formation) m_stFormation.SetWindowTextWithUTF8(formation);
  }

  // Summed in 64 bits because several large int amounts could overflow an int; HeldInt brings the
  // sum back to an int for the label.
  int64_t load = 0;
  const Json::Value& carrys = jsonget::Member(troop, "carrys");
  if (carrys.isArray()) {
    for (const Json::Value& c : carrys) load += c.isInt() ? c.asInt() : 0;
  }

  // Equipment by its place.
  const Json::Value& equipments = jsonget::Member(hero, "equipments");
  CMySprite* equipSprite = HeroSpriteOf(kSpriteEquip);
  // Without the sprite's picture no slot is shown or entered in the map, so equipment then has no
  // tips either.
  if (equipments.isArray() && equipSprite && equipSprite->GetImageObj()) {
    for (Json::ArrayIndex i = 0; i < equipments.size(); ++i) {
      const int pos = d::IntOr0(equipments[i], "pos");
      // Places count from 1. A missing "pos" reads as 0 and is skipped here along with places past
      // the last slot.
      if (pos < 1 || pos > kSlots) continue;
      CMyUIImage& slot = m_imgEquip[pos - 1];
      int item = -1;  // an item id that is no integer has no picture
      HeroInt(equipments[i], "itemID", item);
      // The old picture is removed when there is no new one, but the slot stays visible and is
      // still entered in the map, so it can be pressed.
      if (!d::DrawFrame(slot, kSpriteEquip, item)) ClearSpriteFrame(slot);
      slot.SetVisible(true);
      // The stored index is the position in the reply's array, not the place. If the only item has
      // pos 4, slot index 3 is entered with index 0.
      m_iconMap[slot.GetHandle()] = {d::kKindEquip, static_cast<int>(i)};
    }
  }

  // Texts.
  if (name.isString()) m_stName.SetWindowTextWithUTF8(name.asCString());
  d::SetIntText(m_stPotential, hero, "potential", "%d");
  // Tested first so that a missing level leaves the label blank and draws no mark for a default
  // value.
  if (jsonget::Member(hero, "lv").isInt()) m_stLevel.SetWindowTextWithUTF8(LevelMark(jsonget::Int(hero, "lv")).c_str());
  for (int i = 0; i < kLabels; ++i) {
    d::SetIntText(m_stAttr[i], hero, d::kAttrKeys[i], "%d");
    const Json::Value& step = jsonget::Member(hero, d::kStepKeys[i]);
    if (step.isDouble()) m_stStep[i].SetWindowText(TrimmedStepText(step.asDouble()).c_str());
  }
  d::DrawFrame(m_imgPortrait, kSpritePortrait, d::IntOr0(hero, "icon"));
  const Json::Value& city = jsonget::Member(troop, "cityID");
  if (city.isInt()) m_stCity.SetWindowTextWithUTF8(res->GetCityName(city.asInt()).c_str());
  d::SetIntText(m_stMorale, troop, "morale", "%d");
  const Json::Value& rounds = jsonget::Member(troop, "forecastRound");
  if (rounds.isInt()) {
    m_stRounds.SetWindowTextWithUTF8(FillCount(d::kTextRounds, d::kTextOneRound, rounds.asInt()).c_str());
  }
  d::SetPairText(m_stSoldiers, d::IntOr0(troop, "soldierNum"), d::IntOr0(troop, "soldierMax"));
  d::SetPairText(m_stLoad, HeldInt(load), d::IntOr0(troop, "carryMax"));
  // Only the value 1 counts as on; a missing or different strategy gives the off text.
  m_stAttack.SetWindowTextWithUTF8(
      HudText(d::IntOr0(troop, "attackStrategy") == 1 ? d::kTextTacticOn : d::kTextTacticOff));
  m_stDefend.SetWindowTextWithUTF8(
      HudText(d::IntOr0(troop, "defendStrategy") == 1 ? d::kTextTacticOn : d::kTextTacticOff));

  DrawStrip(hero);
}

void CDlgOtherHeroInfo::DrawStrip(const Json::Value& hero) {
  namespace d = dlg_other_hero_info;
  m_hStrip = GetUI()->CreateDialog(kDlgStrip, GetHandle());
  CDlgHeroSkillInside* strip = Strip();
  if (!strip) return;
  // The loops below touch only the slots they fill, so icons from an earlier hero have to be
  // removed first.
  strip->Reset();
  // The slot moves on only when an icon was placed, while i counts every element, so the strip has
  // no gaps and the map still points to the right element. Formations [0, 5, 8] put 5 in slot 1
  // with index 1 and 8 in slot 2 with index 2.
  int slot = 1;
  const Json::Value& formations = jsonget::Member(hero, "formations");
  if (formations.isArray()) {
    for (Json::ArrayIndex i = 0; i < formations.size(); ++i) {
      const Json::Value& f = formations[i];
      if (!f.isInt() || f.asInt() == 0) continue;
      const int handle = strip->SetFoundationImg(slot, f.asInt());
      // A handle of 0 is taken as no icon placed: nothing is entered in the map and the next
      // element tries the same slot.
      if (handle == 0) continue;
      ++slot;
      m_iconMap[handle] = {d::kKindFormation, static_cast<int>(i)};
    }
  }
  // Each of the three kinds numbers its slots from 1.
  slot = 1;
  const Json::Value& skills = jsonget::Member(hero, "skills");
  if (skills.isArray()) {
    for (Json::ArrayIndex i = 0; i < skills.size(); ++i) {
      const Json::Value& type = jsonget::Member(skills[i], "type");
      if (!type.isInt() || type.asInt() == 0) continue;
      // The strip's method names are crossed with the reply's keys: "skills" go through
      // SetStuntsImg with a level, "stunts" through SetSkillImg without one. The kind entered in
      // the map follows the reply's key, since that is what RefWndPro looks up.
      const int handle = strip->SetStuntsImg(slot, type.asInt(), d::IntOr0(skills[i], "level"));
      if (handle == 0) continue;
      ++slot;
      m_iconMap[handle] = {d::kKindSkill, static_cast<int>(i)};
    }
  }
  slot = 1;
  const Json::Value& stunts = jsonget::Member(hero, "stunts");
  if (stunts.isArray()) {
    for (Json::ArrayIndex i = 0; i < stunts.size(); ++i) {
      const Json::Value& type = jsonget::Member(stunts[i], "type");
      if (!type.isInt() || type.asInt() == 0) continue;
      const int handle = strip->SetSkillImg(slot, type.asInt());
      if (handle == 0) continue;
      ++slot;
      m_iconMap[handle] = {d::kKindStunt, static_cast<int>(i)};
    }
  }
  strip->SetVisible(true);
}

void CDlgOtherHeroInfo::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  namespace d = dlg_other_hero_info;
  CMyDialog::RefWndPro(event, source, pt, data);
  // A release hides the tip whatever window it came from, so this test stands before the one for a
  // source.
  if (event == enREFEVENT_MOUSEUP) {
    HideTip();
    return;
  }
  if (event != enREFEVENT_MOUSEDOWN || !source) return;
  // The two troop images are not in m_iconMap. They are known by their address and use the ids
  // that Draw404 stored.
  if (source == &m_imgFormation) {
    ShowCommonTip(kTipFormation, m_nFormationId);
    return;
  }
  if (source == &m_imgSoldier) {
    ShowCommonTip(kTipSoldier, m_nSoldierId);
    return;
  }
  std::string kind;
  int index = 0;
  if (!IconOf(*source, kind, index)) return;
  const Json::Value& element = jsonget::Element(jsonget::Member(m_json404, kind.c_str()), static_cast<unsigned>(index));
  if (strcasecmp(kind.c_str(), d::kKindEquip) == 0) {
    ShowEqu(element);
  } else if (strcasecmp(kind.c_str(), d::kKindSkill) == 0) {
    ShowCommonTip(kTipSkill, d::IntOr0(element, "type"));
  } else if (strcasecmp(kind.c_str(), d::kKindFormation) == 0) {
    // An element of "formations" is the id itself, while skills and stunts are objects that carry
    // it in "type".
    ShowCommonTip(kTipFormation, element.isInt() ? element.asInt() : 0);
  } else if (strcasecmp(kind.c_str(), d::kKindStunt) == 0) {
    ShowCommonTip(kTipStunt, d::IntOr0(element, "type"));
  }
}

void CDlgOtherHeroInfo::ShowTipInFront() {
  m_tip.SetVisible(true);
  // SetParam binds the dialog to the top, so the tip has to be raised too or it could lie behind.
  m_tip.BindToTop(true);
}

// The kind is used twice: it picks the text group, and it is passed to DrawFrame as the sprite id.
// A new kind therefore needs a value that is also the id of its sprite, besides a case in the
// switch.
void CDlgOtherHeroInfo::ShowCommonTip(int kind, int id) {
  ISysResManager* res = getSysResManager();
  HideTip();
  int group = 0;
  int key = id;
  switch (kind) {
    case kTipSkill:
    case kTipStunt: group = 30; break;
    case kTipFormation:
      group = 57;
      // Only the text key is shifted; the picture still uses the plain id. Formation 5 reads its
      // texts at key 205 and draws frame 5. This is not the mapping of m_vecFormation, which
      // serves the name on the dialog itself.
      key = 200 + id;
      break;
    case kTipSoldier: group = 5; break;
    default: break;
  }
  m_tip.Clear();
  m_tip.NameLine().m_dwColor = kTitleColour;
  // Field 1 of the entry is the title and field 2 the body.
  m_tip.NameLine().SetWindowTextWithUTF8(res->GetIniString(group, key, 1));
  m_tip.ReplaceWithUTF8(res->GetIniString(group, key, 2), kBodyColour, 0, nullptr);
  dlg_other_hero_info::DrawFrame(m_tip.Picture(), kind, id);
  ShowTipInFront();
}

void CDlgOtherHeroInfo::ShowEqu(const Json::Value& equipment) {
  namespace d = dlg_other_hero_info;
  const Json::Value& item = jsonget::Member(equipment, "itemID");
  // This comes before HideTip, so an element without an integer item id changes nothing on the
  // tip.
  if (!item.isInt()) return;
  const int itemId = item.asInt();
  ISysResManager* res = getSysResManager();
  HideTip();
  m_tip.Clear();
  const auto lineBreak = [this]() { m_tip.ReplaceWithUTF8("\n", kBreakColour, 0, nullptr); };

  std::string title = res->GetIniString(11, itemId, 3);
  // Used for the title when the equipment has no integer "color"; the quality line is then left
  // out as well.
  unsigned titleColour = kBreakColour;
  const Json::Value& color = jsonget::Member(equipment, "color");
  if (color.isInt()) {
    titleColour = GetColorWithIndex(color.asInt() + d::kQualityColourBase);
    // The plain "color" value is the key in group 56; only the colour index has the base added.
    const std::string quality = std::string(HudText(d::kTextQuality)) + res->GetIniString(56, color.asInt(), 4);
    m_tip.ReplaceWithUTF8(quality.c_str(), titleColour, 0, nullptr);
    lineBreak();
  }
  const Json::Value& strength = jsonget::Member(equipment, "strength");
  if (strength.isInt()) {
    // Two spaces, the plus sign, at most 11 characters of number and the end mark make 15 bytes. A
    // strength of 3 adds "  +3" to the name.
    char level[24];
    std::snprintf(level, sizeof level, "  +%d", strength.asInt());
    title += level;
  }
  // Set only now because the colour and the strength suffix had to be worked out first.
  m_tip.NameLine().m_dwColor = titleColour;
  m_tip.NameLine().SetWindowTextWithUTF8(title.c_str());
  m_tip.SecondLine().m_dwColor = kBreakColour;
  m_tip.SecondLine().SetWindowText("");

  const unsigned body = GetColorWithIndex(d::kBodyColourIndex);
  // The body is built by adding pieces in reading order: description, count, base effects, needed
  // level, further effects, note. Each piece but the note is followed by its own line break, so an
  // absent piece leaves no empty line.
  m_tip.ReplaceWithUTF8(res->GetIniString(11, itemId, 1), body, 0, nullptr);
  lineBreak();
  d::DrawFrame(m_tip.Picture(), kSpriteEquip, itemId);
  const Json::Value& num = jsonget::Member(equipment, "num");
  if (num.isInt()) {
    m_tip.ReplaceWithUTF8(FillNumbers(HudText(d::kTextCount), {num.asInt()}).c_str(), body, 0, nullptr);
    lineBreak();
  }
  const Json::Value& base = jsonget::Member(equipment, "effectsBase");
  if (base.isArray()) {
    for (const Json::Value& line : base) {
      // An entry that is no string is skipped together with its line break.
      if (!line.isString()) continue;
      m_tip.ReplaceWithUTF8(line.asCString(), body, 0, nullptr);
      lineBreak();
    }
  }
  const std::string needed = std::string(HudText(d::kTextLevel)) + res->GetIniString(11, itemId, 7);
  m_tip.ReplaceWithUTF8(needed.c_str(), body, 0, nullptr);
  lineBreak();
  // The further effects get a colour of their own, which sets them apart from the base effects
  // drawn in the body colour.
  const unsigned effectColour = GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_SPECIAL));
  const Json::Value& effects = jsonget::Member(equipment, "effects");
  if (effects.isArray()) {
    for (const Json::Value& line : effects) {
      if (!line.isString()) continue;
      m_tip.ReplaceWithUTF8(line.asCString(), effectColour, 0, nullptr);
      lineBreak();
    }
  }
  const std::string note = std::string(HudText(d::kTextNote)) + res->GetIniString(11, itemId, 4);
  m_tip.ReplaceWithUTF8(note.c_str(), GetColorWithIndex(GetTypeColorIndex(enCHAT_KIND_WORLD)), 0, nullptr);
  // The tip is shown only once it is complete.
  ShowTipInFront();
}
