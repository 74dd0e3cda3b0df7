/*
 * Shows one hero's attributes and lets the player spread unassigned points over them before
 * anything is sent. A hero list (SetParam code 402) or a new selection (window message 1) leads to
 * DrawHeroDetail, which loads the working values and the snapshot for a reset. The add buttons
 * change only local values; OK sends the increments, and reset returns to the snapshot. Dismissal
 * goes through a message box whose answer comes back to MessageBoxCallBack. Successful replies to
 * both requests arrive in newNetPackage, which has the hero screen ask for the heroes again.
 */
#include "heroes/DlgHeroDetail.h"

#include <cstdio>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "heroes/HeroRecord.h"
#include "hud/ChatPublish.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgHeroDetail, CDlgHeroDetail::IDD);

namespace dlg_hero_detail {

// Runs parallel to kBuffIds and to m_imgBuff: the same index must mean the same buff in all three.
// The frame numbers hold for both the unlit and the lit sprite.
constexpr int kBuffFrames[3] = {32, 33, 31};  // of buff ids "9", "10", "11"
const char* const kBuffIds[3] = {"9", "10", "11"};
// Shifts the level-up animation left and up from the portrait's own position.
constexpr int kLevelUpOffsetX = -70;
constexpr int kLevelUpOffsetY = -140;

void SetNumber(CCtrlStatic& label, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  label.SetWindowText(text);
}

// "a/b" when both members are integers; the label stays otherwise.
void SetPair(CCtrlStatic& label, const Json::Value& hero, const char* a, const char* b) {
  int first = 0;
  int second = 0;
  // Both members are read before anything is printed, so a record with only one of them never
  // produces half a pair.
  if (!HeroInt(hero, a, first) || !HeroInt(hero, b, second)) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", first, second);
  label.SetWindowText(text);
}

}  // namespace dlg_hero_detail

void CDlgHeroDetail::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_NAME_BAR, m_imgNameBar);
  DDX_Control(data, IDC_IMG_BUFF_BAR, m_imgBuffBar);
  // The row bars and, further down, the buff icons are bound by first id plus i, so their ids must
  // stay consecutive.
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_IMG_ROW_FIRST + i, m_imgRow[i]);
  DDX_Control(data, IDC_IMG_DIVIDER, m_imgDivider);
  DDX_Control(data, IDC_IMG_DIVIDER2, m_imgDivider2);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_BTN_RENAME, m_btnRename);
  DDX_Control(data, IDC_BTN_FIRE, m_btnFire);
  DDX_Control(data, IDC_STATIC_LEVEL_LABEL, m_stLevelLabel);
  DDX_Control(data, IDC_IMG_PORTRAIT_FRAME, m_imgPortraitFrame);
  DDX_Control(data, IDC_IMG_PORTRAIT, m_imgPortrait);
  DDX_Control(data, IDC_STATIC_EXP_LABEL, m_stExpLabel);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_POWER_LABEL, m_stPowerLabel);
  DDX_Control(data, IDC_STATIC_EXP, m_stExp);
  DDX_Control(data, IDC_STATIC_ENERGY_LABEL, m_stEnergyLabel);
  DDX_Control(data, IDC_STATIC_POWER, m_stPower);
  DDX_Control(data, IDC_STATIC_BUFF_LABEL, m_stBuffLabel);
  DDX_Control(data, IDC_STATIC_ENERGY, m_stEnergy);
  DDX_Control(data, IDC_BTN_SEND, m_btnSend);
  DDX_Control(data, IDC_BTN_ITEMS_A, m_btnItemsA);
  DDX_Control(data, IDC_BTN_ITEMS_B, m_btnItemsB);
  DDX_Control(data, IDC_STATIC_ATTR_LABEL, m_stAttrLabel);
  DDX_Control(data, IDC_STATIC_POINTS_LABEL, m_stPointsLabel);
  for (int i = 0; i < 3; ++i) DDX_Control(data, IDC_IMG_BUFF_9 + i, m_imgBuff[i]);
  DDX_Control(data, IDC_STATIC_ITEMS_LABEL, m_stItemsLabel);
  DDX_Control(data, IDC_STATIC_POINTS, m_stPoints);
  DDX_Control(data, IDC_BTN_OK, m_btnOK);
  DDX_Control(data, IDC_BTN_RESET, m_btnReset);
  DDX_Control(data, IDC_STATIC_FORCE_LABEL, m_stForceLabel);
  DDX_Control(data, IDC_STATIC_INTELLIGENCE_LABEL, m_stIntelligenceLabel);
  DDX_Control(data, IDC_STATIC_GOVERN_LABEL, m_stGovernLabel);
  DDX_Control(data, IDC_STATIC_POLITICS_LABEL, m_stPoliticsLabel);
  DDX_Control(data, IDC_STATIC_FORCE, m_stForce);
  DDX_Control(data, IDC_STATIC_FORCE_STEP, m_stForceStep);
  DDX_Control(data, IDC_STATIC_INTELLIGENCE, m_stIntelligence);
  DDX_Control(data, IDC_STATIC_INTELLIGENCE_STEP, m_stIntelligenceStep);
  DDX_Control(data, IDC_STATIC_GOVERN, m_stGovern);
  DDX_Control(data, IDC_STATIC_GOVERN_STEP, m_stGovernStep);
  DDX_Control(data, IDC_STATIC_POLITICS, m_stPolitics);
  DDX_Control(data, IDC_STATIC_POLITICS_STEP, m_stPoliticsStep);
  DDX_Control(data, IDC_BTN_ADD_FORCE, m_btnAddForce);
  DDX_Control(data, IDC_BTN_ADD_INTELLIGENCE, m_btnAddIntelligence);
  DDX_Control(data, IDC_BTN_ADD_GOVERN, m_btnAddGovern);
  DDX_Control(data, IDC_BTN_ADD_POLITICS, m_btnAddPolitics);
}

void CDlgHeroDetail::BindEvent() {
  m_btnRename.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnRenameClick);
  m_btnFire.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnfireClick);
  m_btnSend.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnsendClick);
  m_btnItemsA.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnAdd1Click);
  m_btnItemsB.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnAdd2Click);
  m_btnOK.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnOKClick);
  m_btnReset.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnresetClick);
  // Add3, Add4, Add6 and Add7 raise force, intelligence, govern and politics in that order; Add1
  // and Add2 above open item lists instead.
  m_btnAddForce.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnAdd3Click);
  m_btnAddIntelligence.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnAdd4Click);
  m_btnAddGovern.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnAdd6Click);
  m_btnAddPolitics.m_OnClick.bind(this, &CDlgHeroDetail::OnBtnAdd7Click);
}

bool CDlgHeroDetail::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The level-up sprite is fetched once and may be null, which DrawHeroDetail checks before
  // playing it.
  m_pLevelUp = HeroSpriteOf(kSpriteLevelUp);
  // OK and reset stay hidden until a point is added, as there is nothing to send or undo before
  // that.
  ShowOkReset(false);
  return true;
}

void CDlgHeroDetail::ShowOkReset(bool show) {
  m_btnOK.ShowWindow(show ? 5 : 0);
  m_btnReset.ShowWindow(show ? 5 : 0);
}

void CDlgHeroDetail::SetParam(int code, void* data) {
  if (code != 402 || !data) return;
  m_json402 = *static_cast<const Json::Value*>(data);
  // The fresh list is drawn at the row already selected, which is 0 until a selection message
  // arrives.
  DrawHeroDetail(m_nSelRow);
}

bool CDlgHeroDetail::WndProc(unsigned message, unsigned, long lParam) {
  if (message != 1) return false;
  m_nSelRow = static_cast<int>(lParam);
  DrawHeroDetail(m_nSelRow);
  return true;
}

void CDlgHeroDetail::AttributesWhite() {
  // Clears the mark that AddPoint leaves on a raised attribute. Only the colour changes; the
  // numbers are written by ShowHeroPoint.
  for (CCtrlStatic* label : {&m_stForce, &m_stIntelligence, &m_stGovern, &m_stPolitics}) {
    label->m_dwColor = kColourPlain;
  }
}

void CDlgHeroDetail::ShowHeroPoint() {
  // The labels are written from m_cur, the working values, so points not yet sent are already
  // included.
  dlg_hero_detail::SetNumber(m_stForce, m_cur.force);
  dlg_hero_detail::SetNumber(m_stIntelligence, m_cur.intelligence);
  dlg_hero_detail::SetNumber(m_stGovern, m_cur.govern);
  dlg_hero_detail::SetNumber(m_stPolitics, m_cur.politics);
}

void CDlgHeroDetail::DrawHeroDetail(int row) {
  const Json::Value& hero = HeroAt(m_json402, row);
  // Without a record for the row the page keeps its old contents and stored hero number.
  if (!hero.isObject()) return;
  AttributesWhite();
  HeroInt(hero, "id", m_nHeroId);
  int type = 0;
  // Heroes of type 1 or 2 keep their given name: their rename button gets status 2, the same
  // status the add buttons get when no points are left.
  const bool fixedName = HeroInt(hero, "type", type) && (type == 1 || type == 2);
  m_btnRename.SetStatus(fixedName ? 2 : 0);

  int value = 0;
  // A portrait only for a frame the portrait sprite has; without the
  // sprite the rest of the record is still shown.
  CMySprite* portraits = HeroSpriteOf(kSpritePortrait);
  if (HeroInt(hero, "icon", value) && portraits && value < portraits->GetFrameCount()) {
    SetSpriteFrame(m_imgPortrait, portraits, value, true);
  }
  if (HeroInt(hero, "lv", value)) dlg_hero_detail::SetNumber(m_stLevel, value);
  const Json::Value& name = jsonget::Member(hero, "name");
  if (name.isString()) {
    // The name is kept as well as shown, because renaming, publishing and the dismissal question
    // all use it.
    m_strName = name.asString();
    m_stName.SetWindowTextWithUTF8(m_strName.c_str());
  }
  dlg_hero_detail::SetPair(m_stExp, hero, "exp", "expMax");
  dlg_hero_detail::SetPair(m_stPower, hero, "power", "powerMax");
  dlg_hero_detail::SetPair(m_stEnergy, hero, "energy", "energyMax");

  // One row ties a record key to the working value it fills, and a step key to its label. Rows are
  // matched by key, so their order does not have to follow that of op 413.
  struct Attribute {
    const char* key;
    const char* step;
    int* value;
    CCtrlStatic* stepLabel;
  };
  const Attribute attributes[] = {{"force", "forceStep", &m_cur.force, &m_stForceStep},
                                  {"intelligence", "intelligenceStep", &m_cur.intelligence, &m_stIntelligenceStep},
                                  {"govern", "governStep", &m_cur.govern, &m_stGovernStep},
                                  {"politics", "politicsStep", &m_cur.politics, &m_stPoliticsStep}};
  for (const Attribute& a : attributes) {
    // Writes through the pointer straight into m_cur.
    HeroInt(hero, a.key, *a.value);
    const std::string step = HeroStepText(jsonget::Member(hero, a.step));
    // An empty step text leaves the label as it was.
    if (!step.empty()) a.stepLabel->SetWindowText(step.c_str());
  }
  // The snapshot is taken after all four values are loaded and before any point can be added; the
  // reset button restores exactly this state.
  m_atLoad = m_cur;
  ShowHeroPoint();

  if (HeroInt(hero, "potential", value)) {
    // Both counters start from the record, and points added but not sent are forgotten. A
    // potential of 3 gives 3 left and 3 at load, with the add buttons enabled; 0 gives them status
    // 2.
    m_nPointsLeft = m_nPointsAtLoad = value;
    m_added = s_hero_addpoint();
    dlg_hero_detail::SetNumber(m_stPoints, m_nPointsLeft);
    const int status = m_nPointsLeft >= 1 ? 0 : 2;
    for (CMyUIButton* add : {&m_btnAddForce, &m_btnAddIntelligence, &m_btnAddGovern, &m_btnAddPolitics}) {
      add->SetStatus(status);
    }
    // The animation plays over the portrait only while the hero has points to assign.
    if (m_nPointsLeft > 0 && m_pLevelUp) {
      m_imgPortrait.AppendSprite(m_pLevelUp);
      m_imgPortrait.SetDrawRect({dlg_hero_detail::kLevelUpOffsetX, dlg_hero_detail::kLevelUpOffsetY},
                                CMySize{m_pLevelUp->GetSpriteWidth(), m_pLevelUp->GetSpriteHeight()});
      m_pLevelUp->SetFrameRate(kLevelUpFps);
      m_imgPortrait.m_nPlayFirst = 0;
      // One play range covers the sprite from frame 0 through its whole frame count.
      m_imgPortrait.m_nPlayCount = m_pLevelUp->GetFrameCount();
      m_imgPortrait.m_bPlaying = true;
    }
  }

  // All three icons are first set to the unlit sprite, so a buff that has ended since the last
  // draw goes dark.
  for (int i = 0; i < 3; ++i) {
    SetSpriteFrame(m_imgBuff[i], HeroSpriteOf(kSpriteBuffOff), dlg_hero_detail::kBuffFrames[i], true);
  }
  const Json::Value& buffs = jsonget::Member(hero, "buffs");
  if (buffs.isArray()) {
    for (const Json::Value& buff : buffs) {
      const Json::Value& id = jsonget::Member(buff, "id");
      if (!id.isString()) continue;  // ids come as text; a number lights nothing
      for (int i = 0; i < 3; ++i) {
        if (id.asString() == dlg_hero_detail::kBuffIds[i]) {
          // The lit picture has the same frame number in another sprite. A buff with id "10"
          // matches index 1 and puts frame 33 on the second icon; ids not in the table change
          // nothing.
          SetSpriteFrame(m_imgBuff[i], HeroSpriteOf(kSpriteHeroState), dlg_hero_detail::kBuffFrames[i], true);
        }
      }
    }
  }
}

void CDlgHeroDetail::AddPoint(int& value, int& added, CCtrlStatic& label) {
  ShowOkReset(true);
  // The add buttons keep their status when the last point is spent, so this check is what stops
  // the count from going below zero.
  if (m_nPointsLeft <= 0) return;
  // The three counts move together. With 3 points left and force 50, one click gives 2 left, force
  // 51 and 1 added.
  --m_nPointsLeft;
  ++value;
  ++added;
  ShowHeroPoint();
  dlg_hero_detail::SetNumber(m_stPoints, m_nPointsLeft);
  label.m_dwColor = kColourAdded;
}

void CDlgHeroDetail::OnBtnOKClick() {
  AttributesWhite();
  char body[128];
  // Sends the increments, not the new totals, in the order force, govern, intelligence, politics,
  // which differs from the order on the page. Two points in force and one in politics give
  // [2,0,0,1].
  std::snprintf(body, sizeof body, "{\"id\":%d, \"value\":[%d,%d,%d,%d]}", m_nHeroId, m_added.force, m_added.govern,
                m_added.intelligence, m_added.politics);
  getNetDataCenter()->SendOP(kOpAssign, body);
  ShowOkReset(false);
}

void CDlgHeroDetail::OnBtnresetClick() {
  // The reset is purely local: the working values, the increments and the counter all return to
  // their state at load, and nothing is sent.
  m_cur = m_atLoad;
  m_added = s_hero_addpoint();
  m_nPointsLeft = m_nPointsAtLoad;
  ShowHeroPoint();
  dlg_hero_detail::SetNumber(m_stPoints, m_nPointsLeft);
  AttributesWhite();
  ShowOkReset(false);
}

void CDlgHeroDetail::OnBtnRenameClick() {
  const int box = GetUI()->CreateDialog(kDlgRename, 0);
  GetUI()->SetParam(box, kRenameCodeHero, HeroParam(m_nHeroId));
  // The name travels as the address of the std::string member, while the hero number is packed
  // into the pointer itself.
  GetUI()->SetParam(box, kRenameCodeName, &m_strName);
  GetUI()->SetShow(box, true, true);
}

void CDlgHeroDetail::OpenItemUse(int listType) {
  // The result is not needed here, because KeptDialog also leaves the handle in the member that
  // the next calls use.
  KeptDialog(m_hItemUse, kDlgItemUse);
  // The dialog is kept between uses, so the reset goes out before the new hero and list type.
  GetUI()->SetParam(m_hItemUse, kItemUseCodeReset, nullptr);
  GetUI()->SetParam(m_hItemUse, kItemUseCodeHero, HeroParam(m_nHeroId));
  GetUI()->SetParam(m_hItemUse, kItemUseCodeList, HeroParam(listType));
  GetUI()->SetShow(m_hItemUse, true, true);
}

void CDlgHeroDetail::OnBtnsendClick() {
  PublishDirectWithUTF8(enPUBLISH_HERO, m_strName.c_str(), m_nHeroId);
  // The root window may be absent, hence the test; its place on top is released before the chat
  // opens.
  if (CWndObject* top = GetRootParent(this)) top->BindToTop(false);
  GetUI()->SetParam(GetUI()->CreateDialog(kDlgChat, 0), kChatCodePublish, HeroParam(kChatCodePublish));
}

void CDlgHeroDetail::OnBtnfireClick() {
  ISysResManager* res = getSysResManager();
  const std::string text = FillTexts(res->GetIniString(57, 600, 14), {m_strName});
  // Nothing is sent yet. The box gets this page as its delegate, and its number is stored so that
  // the answer can be recognised.
  m_nDismissBox = SysMessageBox(text.c_str(), 1, this, res->GetIniString(57, 0, 44), res->GetIniString(57, 0, 45));
}

void CDlgHeroDetail::MessageBoxCallBack(int msgId, int button) {
  // Three conditions guard the dismissal: the answer belongs to this page's own box, the button is
  // number 1, and a real hero number is loaded.
  if (msgId != m_nDismissBox || button != 1 || m_nHeroId <= 0) return;
  char body[64];
  std::snprintf(body, sizeof body, "{\"id\":%d}", m_nHeroId);
  getNetDataCenter()->SendOP(kOpDismiss, body);
}

void CDlgHeroDetail::ScreenAsksHeroes() {
  // Reaches the hero screen by its dialog number, since this page holds no handle to it. The page
  // itself takes a new list only through SetParam code 402.
  GetUI()->SetParam(GetUI()->CreateDialog(kDlgHeroScreen, 0), kScreenCodeHeroes, HeroParam(1));
}

void CDlgHeroDetail::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  // A packet without an op is dropped here and does not reach the base class.
  if (jsonget::Member(reply, "op").isNull()) return;
  const Json::Value& ret = jsonget::Member(reply, "ret");
  const Json::Value& cop = jsonget::Member(reply, "c_op");
  // A reply counts as success only if ret is present and 0; c_op then names the request it
  // answers. With op 104, ret 0 and c_op 413 the assign text appears and the heroes are requested
  // again; a ret of 5 does neither.
  if (jsonget::Int(reply, "op") == kOpResult && !ret.isNull() && !cop.isNull() && jsonget::ToInt(ret) == 0) {
    switch (jsonget::ToInt(cop)) {
      case kOpAssign:
        ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(57, 600, 13));
        ScreenAsksHeroes();
        break;
      case kOpDismiss:
        ShowUsrAlertMsg_UTF8(getSysResManager()->GetIniString(57, 600, 91));
        ScreenAsksHeroes();
        break;
      default:
        break;
    }
  }
  // Packets with an op go on to the base class whether or not they were handled above.
  CMyDialog::newNetPackage(packet);
}
