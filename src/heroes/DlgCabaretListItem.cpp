/*
 * Turns an offer reply into list rows and lets each row act on its own hero. RebuildOffer reads
 * every hero into a HERO_INFO, appends a fresh row and hands it the card; SetHeroInfo then copies
 * the card and fills the controls. The click handlers run later and work from that copy alone,
 * sending or passing on the hero's id. What RebuildOffer returns tells the tavern whether a
 * refresh could cost the player a rare hero.
 */
#include "heroes/DlgCabaretListItem.h"

#include <cstdio>

#include "core/INetDataCenter.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "core/scenes/LoadingLayer.h"
#include "hud/HoldRows.h"
#include "platform/JsonGet.h"
#include "ui/CtrlList.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgCabaretListItem, CDlgCabaretListItem::IDD);

namespace dlg_cabaret_list_item {

constexpr int kKindSound = 2;
const char* const kSound = "sound/people.wav";

// Shows the atlas frame when the value, taken as unsigned, is at most max
// and the atlas has it; hides the icon otherwise.
void ShowAtlasIcon(CMyUIImage& icon, unsigned atlas, int value, unsigned max) {
  ISysResManager* res = getSysResManager();
  IImageObj* picture = nullptr;
  tagRECT rect{0, 0, 0, 0};
  // The unsigned compare rejects negative values too: -1 becomes 4294967295, far above max. It
  // comes first, so the atlas is not asked for a frame with such a value.
  const bool shown = static_cast<unsigned>(value) <= max && value < res->getSpriteAtlasFrameCount(atlas) &&
                     res->getSpriteAtlasFrame(atlas, value, picture, rect) && picture;
  if (shown) icon.SetImage(picture, rect, true);
  icon.SetVisible(shown);
}

}  // namespace dlg_cabaret_list_item

void CDlgCabaretListItem::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_PORTRAIT, m_imgPortrait);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  // The ids run in step with the array, so the eight attribute controls must keep consecutive
  // numbers in the order of the header's enum.
  for (int i = 0; i < 8; ++i) DDX_Control(data, IDC_STATIC_FORCE + i, m_stAttr[i]);
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_STATIC_LABEL_FIRST + i, m_stLabel[i]);
  DDX_Control(data, IDC_IMG_SKILL_1, m_imgSkill[0]);
  DDX_Control(data, IDC_IMG_SKILL_2, m_imgSkill[1]);
  DDX_Control(data, IDC_IMG_FORMATION_1, m_imgFormation[0]);
  DDX_Control(data, IDC_IMG_FORMATION_2, m_imgFormation[1]);
  DDX_Control(data, IDC_BTN_RECRUIT, m_btnRecruit);
}

void CDlgCabaretListItem::BindEvent() {
  m_imgPortrait.m_OnClick.bind(this, &CDlgCabaretListItem::OnHeadImgClicked);
  m_stName.m_OnClick.bind(this, &CDlgCabaretListItem::OnHeadImgClicked);
  m_btnRecruit.m_OnClick.bind(this, &CDlgCabaretListItem::OnBtnrecruitClick);
}

bool CDlgCabaretListItem::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // Icons stay hidden until SetHeroInfo finds a frame for them.
  for (CMyUIImage& icon : m_imgSkill) icon.SetVisible(false);
  for (CMyUIImage& icon : m_imgFormation) icon.SetVisible(false);
  return true;
}

void CDlgCabaretListItem::SetHeroInfo(const HERO_INFO& card) {
  namespace d = dlg_cabaret_list_item;
  // A copy is needed because RebuildOffer passes a local of its loop, while the clicks that read
  // m_card come later.
  m_card = card;
  m_stName.SetWindowTextWithUTF8(card.strName.c_str());
  // The colour is for kind 2 alone; a hero of kind 3 counts as rare in RebuildOffer but keeps the
  // normal name colour.
  if (card.iType == d::kKindSound) m_stName.m_dwColor = kRareNameColour;
  const int values[4] = {card.iForce, card.iGovern, card.iIntelligence, card.iPolitics};
  const double steps[4] = {card.dForceStep, card.dGovernStep, card.dIntelligenceStep, card.dPoliticsStep};
  for (int i = 0; i < 4; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%d", values[i]);
    // Value and step sit side by side: intelligence, i = 2, goes to m_stAttr[4] and its step to
    // m_stAttr[5], where 1.5 reads "+1.50".
    m_stAttr[2 * i].SetWindowText(text);
    std::snprintf(text, sizeof text, "+%.2f", steps[i]);
    m_stAttr[2 * i + 1].SetWindowText(text);
  }
  IImageObj* picture = nullptr;
  tagRECT rect{0, 0, 0, 0};
  ISysResManager* res = getSysResManager();
  // Without a usable frame the portrait is left as it was, not hidden like the skill and formation
  // icons.
  if (card.iIcon >= 0 && card.iIcon < res->getSpriteAtlasFrameCount(kAtlasPortrait) &&
      res->getSpriteAtlasFrame(kAtlasPortrait, card.iIcon, picture, rect) && picture) {
    m_imgPortrait.SetImage(picture, rect, true);
  }
  d::ShowAtlasIcon(m_imgSkill[0], kAtlasSkill, card.iSkill1, kMaxSkillFrame);
  d::ShowAtlasIcon(m_imgSkill[1], kAtlasSkill, card.iSkill2, kMaxSkillFrame);
  d::ShowAtlasIcon(m_imgFormation[0], kAtlasFormation, card.iFormation1, kMaxFormationFrame);
  d::ShowAtlasIcon(m_imgFormation[1], kAtlasFormation, card.iFormation2, kMaxFormationFrame);
}

void CDlgCabaretListItem::OnHeadImgClicked() {
  m_hHeroInfo = GetUI()->CreateDialog(kDlgHeroInfo, 0);
  GetUI()->SetParam(m_hHeroInfo, kHeroInfoCode, HeroParam(m_card.iID));
  GetUI()->SetShow(m_hHeroInfo, true, true);
}

void CDlgCabaretListItem::OnBtnrecruitClick() {
  // The body is read from the buffer that Format has just filled, so it is sent only when Format
  // succeeds.
  if (CRVLog::Format("{\"id\":%d}", m_card.iID)) getNetDataCenter()->SendOP(kOpRecruit, CRVLog::tmpBuffer());
}

bool CDlgCabaretListItem::RebuildOffer(CCtrlList& list, const Json::Value& reply) {
  namespace d = dlg_cabaret_list_item;
  list.ClearAllItems();
  bool rare = false;
  bool sound = false;
  const Json::Value& heroes = jsonget::Member(reply, "heroes");
  if (heroes.isArray()) {
    for (const Json::Value& hero : heroes) {
      HERO_INFO card;
      ReadOfferedHero(hero, card);
      // Both flags are taken before the row is appended, so a hero whose row fails still counts.
      rare = rare || card.iType > 1;
      sound = sound || card.iType == d::kKindSound;
      auto* row = new CDlgCabaretListItem;
      // The row is appended before it is filled: OnInitDialog hides the four icons, and a fill
      // ahead of it would lose them.
      if (!AppendRowDialog(list, row, IDD)) break;
      row->SetHeroInfo(card);
    }
  }
  // Reached with an empty or missing hero array as well, so the wait ends on any offer.
  getLoadingLayer()->endLoading();
  // Played after the loop, once per offer, however many heroes of kind 2 it holds.
  if (sound) {
    if (ISoundController* player = getSoundCtroller()) player->playSound(d::kSound);
  }
  return rare;
}
