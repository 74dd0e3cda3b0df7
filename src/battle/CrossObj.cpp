/*
 * Replays a battle round on a grid of crossings and lets the user move troops on it. SetBattleJson
 * takes a record and places the armies; for a battle it starts a timer that picks the step to
 * begin with. From then on Process, called by the scene, asks the army object whether the current
 * movie state is done, moves to the next state, and after the last step polls the server for the
 * next round. Touches are handled in the same call, and Show draws from the same state. The record
 * itself is global, while m_stepIndex, m_movieState and m_round hold the place in the replay.
 */
#include "battle/CrossObj.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/GameApp.h"
#include "core/FrontWindow.h"
#include "core/GameMapObj.h"
#include "core/INetDataCenter.h"
#include "core/ImageObj.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/SystemObj.h"
#include "core/Utf8Convert.h"
#include "core/WorldTime.h"
#include "core/scenes/BaseSceneController.h"
#include "engine/BaseFunc.h"
#include "engine/DrawProbe.h"
#include "engine/MyBitmap.h"
#include "hud/HudText.h"
#include "platform/CIniFile.h"
#include "platform/NumberedSections.h"
#include "platform/Paths.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"
#include "ui/UIServices.h"

extern int g_BattleTopDlg;

namespace cross_obj {

constexpr int kHalf = CCrossObj::kPitch / 2;  // 45: a square's centre
constexpr int kDlgInfo = 164;
constexpr int kDlgTip = 203;
constexpr int kDlgCommand = 143;
constexpr int kDlgSupply = 204;
constexpr int kOpMove = 907;
constexpr int kOpRound = 1001;
constexpr int kOpSuppressReplay = 10042;
constexpr int kTextCountdown = 57084004;  // seconds to the round's end
constexpr int kNameBannerMs = 2000;
constexpr int kStartDelayMs = 2000;
constexpr int kFocusSpeed = 15;
constexpr int kSupplyText = 53018701;
const char* const kEffectAni = "./ani/soldier/army_effect.ani";
const char* const kBannerFont = "fonts/simhei.ttc";
// The name banner at 1024 x 768: its lines' sizes, each line's distance
// from the middle, how far each slides, and what the outline and shadow
// add around them.
constexpr int kBannerFirstSize = 24;
constexpr int kBannerSecondSize = 36;
constexpr int kBannerGap = 20;
constexpr int kBannerSlide = 50;
constexpr int kBannerEdge = 3;
constexpr int kLegibleSize = 10;
const char* const kSupplyFont = "fonts/simsun.ttc";
constexpr int kLinePad = 4;  // the ground round a line over the field

void* IntPtr(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

// States that wait for an animation, a figure or a glide to finish them.
bool IsWatched(int state) { return state >= 1 && state <= 19; }

// An empty path gives -1, -1, which lies off the grid, so callers that would move a troop there
// test for an empty path first.
CMyPos LastCross(const std::vector<step_pos>& path) {
  return path.empty() ? CMyPos{-1, -1} : CMyPos{path.back().x, path.back().y};
}

// Direction 4 points to larger x, 3 to smaller x, 2 to larger y and 1 to smaller y, as
// SetMovieState assigns them.
int Opposite(int direction) {
  switch (direction) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return direction;
  }
}

std::wstring NameOf(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

}  // namespace cross_obj

CCrossObj::CCrossObj(IGameMapObj* map) : CBaseMapObj(map) {
  DebugMsg("<#message#>:CCrossObj::CCrossObj(IGameMapObj* pOwner):CBaseMapObj(pOwner)");
  if (m_pMap) m_pMap->GetBgSize(m_bgSize);
  // Centres the field: half of what the background has left over goes before it on each axis.
  m_origin = CMyPos{(m_bgSize.width - kSpan) / 2, (m_bgSize.height - kSpan) / 2};
  AddSprite("war_background", 1, 2, 2, kSpriteRoads);
  LoadNotices();
  AddSprite("war_the_end", 1, 1, 1, kSpriteTheEnd);
  AddSprite("war_notice", 5, 8, 40, kSpriteNotice);
  AddSprite("war_noticenum", 1, 10, 10, kSpriteNoticeDigits);
}

// The timer and the name action were both given this object's pointer and would call into freed
// memory if they outlived it.
CCrossObj::~CCrossObj() {
  KillStartTimer();
  IActionManager::KillAction(m_nameAction);
}

void CCrossObj::AddSprite(const char* section, int rows, int columns, int frames, int id) {
  auto sprite = std::make_unique<CMySprite>();
  if (!sprite->Init(m_pMap, cross_obj::kEffectAni, section, rows, columns, frames)) {
    // A sprite that fails is logged and left out; the drawing code tests for a null sprite and
    // goes on without it.
    LogMsg("battlefield sprite %s cannot be made", section);
    return;
  }
  sprite->SetSpriteId(id);
  m_sprites.AddSprite(sprite.get());
  // m_sprites is handed the bare pointer, and m_ownSprites keeps the object alive for as long as
  // the grid exists.
  m_ownSprites.push_back(std::move(sprite));
}

void CCrossObj::LoadNotices() {
  CIniFile ini;
  if (!ini.ReadFile(platform::BundleDir() + "/ini/soldier/army_war_notice.ini")) {
    LogMsg("notice table army_war_notice.ini cannot be read");
    return;
  }
  const int count = ini.GetValueI("notice_count", "count");
  // Section names run from 0 to count - 1. The subtraction is done in 64 bits so that no count
  // read from the file can overflow it.
  for (int i : platform::NumberedSections(ini.GetSections(), "%d", 0, count - 1LL)) {
    const std::string section = std::to_string(i);
    army_notice notice;
    notice.id = ini.GetValueI(section, "str_ID");
    std::vector<std::string> pieces;
    CTString(ini.GetValue(section, "img_index")).SplitChar(pieces, ',');
    // A frame of -1 is kept as it is: ShowBanner puts the digits of the round number in its place.
    for (const std::string& piece : pieces) notice.frames.push_back(std::atoi(piece.c_str()));
    notice.name = Utf8ToWide(ini.GetValue(section, "name"));
    if (notice.name.size() > 32) notice.name.resize(32);
    // When two sections carry the same id, the later one replaces the earlier.
    m_notices[notice.id] = notice;
  }
}

// Gives the top left corner of a crossing's square in map units, not its centre. With a pitch of
// 90, crossing 2 lies 180 units from the origin.
CMyPos CCrossObj::GetBGPosFromCross(int x, int y) const {
  // Crossings come from replies. One far off the field is held a field's
  // width beyond its edge: still drawn off the field, while the map units
  // and the screen places made from them stay far within the int range.
  const auto held = [](int c) { return std::clamp(c, -kCrossings, 2 * kCrossings); };
  return CMyPos{m_origin.x + kPitch * held(x), m_origin.y + kPitch * held(y)};
}

// Finds the crossing whose corner is nearest, by trying them all; an exact hit ends the search. A
// point 50 units right of crossing 3, 4 is 40 from 4, 4 and goes there. Points outside the field
// go to the nearest crossing on its edge, and of equal distances, compared in whole units, the
// first one tried is kept.
CMyPos CCrossObj::GetCrossFromBGPos(int x, int y) const {
  CMyPos best{0, 0};
  int bestDistance = -1;
  for (int cx = 0; cx < kCrossings; ++cx) {
    for (int cy = 0; cy < kCrossings; ++cy) {
      const CMyPos p = GetBGPosFromCross(cx, cy);
      if (p.x == x && p.y == y) return CMyPos{cx, cy};
      const double dx = p.x - x;
      const double dy = p.y - y;
      const int distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
      if (bestDistance < 0 || distance < bestDistance) {
        bestDistance = distance;
        best = CMyPos{cx, cy};
      }
    }
  }
  return best;
}

// The pointer leads into the record's list and is good only until the troops are replaced.
bf_troops* CCrossObj::FindTroop(int troopID) const {
  for (bf_troops& t : Vela_GLOBAL_DATA::m_battleJson.field.troops) {
    if (t.troopID == troopID) return &t;
  }
  return nullptr;
}

// A pointer that is not null also proves that m_armyObj exists, which is why code that has tested
// it calls the army object without a further check.
ArmyInfo* CCrossObj::Army(int troopID) const { return m_armyObj ? m_armyObj->GetArmyInfo(troopID) : nullptr; }

bool CCrossObj::IsMyArmy(int troopID) const {
  const bf_troops* t = FindTroop(troopID);
  return t && t->ownerID == Vela_GLOBAL_DATA::s_CurUser.iUserID;
}

// Takes a point in map units and returns a troop id, with 0 for none. Squares include both edges,
// so neighbours share a line; going through the ids in rising order makes the lowest id win there
// and where troops overlap.
int CCrossObj::IsInArmyCross(tagPOINT pos) {
  if (!m_armyObj) return 0;
  int found = 0;
  std::vector<int> ids;
  for (const bf_troops& t : Vela_GLOBAL_DATA::m_battleJson.field.troops) ids.push_back(t.troopID);
  std::sort(ids.begin(), ids.end());
  for (int id : ids) {
    const ArmyInfo* a = Army(id);
    if (!a || !a->visible) continue;
    if (pos.x >= a->bgPos.x && pos.x <= a->bgPos.x + kPitch && pos.y >= a->bgPos.y && pos.y <= a->bgPos.y + kPitch) {
      found = id;
      break;
    }
  }
  return found;
}

// Takes a square's corner and glides the view to its centre, 45 units further on both axes.
// Nothing moves while dynamic focus is off or the active scene is of another kind.
void CCrossObj::StartFocusCross(CMyPos pos) {
  if (!m_armyObj || !m_armyObj->GetDynamicFocus()) return;
  auto* scene = dynamic_cast<CBaseSceneController*>(CSystemDirector::getActiveScene());
  if (!scene) return;
  CMyPos centre{pos.x + cross_obj::kHalf, pos.y + cross_obj::kHalf};
  scene->FocusCenterOnWorldPos(centre, cross_obj::kFocusSpeed);
}

void CCrossObj::KillStartTimer() {
  if (m_timerID != 0) getSysEvents()->killTimer(m_timerID);
  m_timerID = 0;
}

// A 902 record shows a standing battlefield without a replay. A battle record with status 0 starts
// a new round from its first step, and one with status 1 only puts up the waiting notice. Records
// of another kind change nothing.
int CCrossObj::SetBattleJson(battle_json* record) {
  if (!record) return 0;
  const bool replay = record->op == 1002 || record->op == cross_obj::kOpSuppressReplay;
  if (record->op == 902) {
    EnterState(kStateIdle);
    // Must be set before InitArmy, which returns at once while nothing is loaded.
    m_bLoaded = true;
    m_bEndWait = false;
    if (!record->field.troops.empty()) InitArmy();
  } else if (replay && record->status == 0) {
    m_bLoaded = true;
    m_stepIndex = 0;
    m_nameTroop = -1;
    m_bEndWait = false;
    m_round = record->round;
    m_battleID = record->id;
    // CountdownLeft measures from this moment how far the record's own "now" has moved on.
    m_recordTick = TimeGetTime();
    m_oldPoll = -1;
    EnterState(m_round > 0 ? kStateRoundBanner : kStateIdle);
    if (!record->field.troops.empty()) InitArmy();
    // The old timer is stopped first, so two records close together cannot start the replay twice.
    // The two seconds until the new one fires leave the round banner on the screen.
    KillStartTimer();
    m_timerID = getSysEvents()->setTimer(&CCrossObj::CalTextTime, cross_obj::kStartDelayMs, this);
  } else if (replay && record->status == 1) {
    m_bEndWait = true;
    EnterState(kStateIdle);
  }
  return 1;
}

void CCrossObj::InitArmy() {
  if (!m_pMap || !m_bLoaded) return;
  battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  if (!m_armyObj) m_armyObj = std::make_unique<CArmyObj>(m_pMap);
  // A city's battlefield starts with no armies, while a battle's next round calls AddArmy on top
  // of those already shown.
  if (record.op == 902) m_armyObj->ClearArmy();
  // Every crossing of the grid, rows and columns 0 to 18.
  for (int x = 0; x < kCrossings; ++x) {
    for (int y = 0; y < kCrossings; ++y) m_armyObj->SetCellPos(x, y, GetBGPosFromCross(x, y));
  }
  const std::vector<int>& defenders = record.field.defendNations;
  for (bf_troops& t : record.field.troops) {
    m_armyObj->AddArmy(t.troopID, &t);
    if (const ArmyInfo* a = Army(t.troopID)) m_armyObj->SetBGPos(t.troopID, GetBGPosFromCross(a->cross.x, a->cross.y));
    army_attribute side;
    // In a battle of type 1 only troops of nation 0 defend. In the others the list of defending
    // nations decides: with 3 in the list, nation 3 defends and nation 0 attacks; with an empty
    // list nation 0 defends.
    if (record.type == 1) {
      side = t.nationID != 0 ? ARMY_OWN : ARMY_DEFENDER;
    } else {
      const bool defends = std::find(defenders.begin(), defenders.end(), t.nationID) != defenders.end() ||
                           (defenders.empty() && t.nationID == 0);
      side = defends ? ARMY_DEFENDER : ARMY_ATTACKER;
    }
    // Comes last, so the user's own troops are marked as such whatever side was found above.
    if (IsMyArmy(t.troopID)) side = ARMY_OWN;
    m_armyObj->SetArmyAttributeEx(side, t.troopID);
  }
  m_armyObj->ReSetShowArmy();
}

// The timer takes a plain function, so the grid comes back through the data pointer given to
// setTimer.
int CCrossObj::CalTextTime(int timerId, void* data) {
  if (data) static_cast<CCrossObj*>(data)->OnTimer(timerId);
  return 1;
}

void CCrossObj::OnTimer(int) {
  const battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  // Steps are skipped only for the first record after the scene was left, and only while its round
  // still runs. Later rounds start at step 1.
  const int n = record.now < record.etime && m_bCatchUp ? CalcStepIndex() : 1;
  KillStartTimer();
  PlayMovieStep(n);
  m_bCatchUp = false;
}

// Applies the outcome of a step at once, with no animation, for steps that were over before the
// user arrived. It is the one place in this class that writes a troop's soldiers.
void CCrossObj::ApplyStep(const battle_steps& step) {
  const auto change = [this](int troopID, int by) {
    ArmyInfo* a = Army(troopID);
    if (!a) return;
    // Losses are negative and the count stops at 0: 100 soldiers with a change of -120 leave none,
    // and the troop is then hidden.
    a->soldiers = std::max(0, a->soldiers + by);
    if (a->soldiers == 0 && a->visible) {
      a->visible = false;
      a->figures = 0;
      m_armyObj->SetCurPosArmyShow(a->cross.x, a->cross.y, false);
    }
  };
  if (ArmyInfo* actor = Army(step.actor.troopID)) {
    if (!step.actor.path.empty()) {
      const CMyPos last = cross_obj::LastCross(step.actor.path);
      actor->cross = last;
      m_armyObj->SetBGPos(step.actor.troopID, GetBGPosFromCross(last.x, last.y));
      m_armyObj->SetCurPosArmyVisible(step.actor.troopID, last.x, last.y, 1, false);
    }
  }
  change(step.actor.troopID, step.actor.b[2]);
  if (step.target.troopID > 0) change(step.target.troopID, step.target.b[2]);
  for (const steps_v4& loss : step.losses) change(loss.troopID, loss.change);
}

// Returns the number, counted from 1, of the step running at the record's "now", and applies those
// before it. With a start of 100, durations of 10, 5 and 8 and a "now" of 112, step 1 ended at 110
// and is applied, step 2 ends at 115, so the result is 2. If all are over it returns count + 1,
// which PlayMovieStep takes as the end of the round.
int CCrossObj::CalcStepIndex() {
  const battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  if (record.stime > record.now) return 1;
  double t = record.stime;
  const int count = static_cast<int>(record.steps.size());
  for (int i = 0; i < count; ++i) {
    t += record.steps[static_cast<size_t>(i)].duration;
    if (record.now < t) return i + 1;
    // Without troops there is nothing to apply the step to.
    if (m_armyObj) ApplyStep(record.steps[static_cast<size_t>(i)]);
  }
  if (m_armyObj) m_armyObj->ReSetShowArmy();
  return count + 1;
}

void CCrossObj::UpdateShare() {
  if (!m_armyObj) return;
  int all = 0;
  int attackers = 0;
  for (const bf_troops& t : Vela_GLOBAL_DATA::m_battleJson.field.troops) {
    const ArmyInfo* a = Army(t.troopID);
    if (!a) continue;
    all += a->soldiers;
    if (a->side != ARMY_DEFENDER) attackers += a->soldiers;
  }
  // Below ten soldiers in all the tenths cannot be told: the share stays.
  if (all / 10 == 0) return;
  // The share is counted in tenths with whole numbers: 58 of 105 soldiers give 58 / 10 = 5.
  // Rounding can overshoot, as 19 of 19 would give 19 / 1, so the result is held at 10.
  m_share = std::max(0, std::min(10, attackers / (all / 10)));
  if (g_BattleTopDlg) GetUI()->SetParam(g_BattleTopDlg, 3, cross_obj::IntPtr(m_share));
}

// Enters a state that belongs to no step, handing the army object an empty one. Unlike
// SetMovieState it does none of the preparation and also restarts a state that is already current.
void CCrossObj::EnterState(int state) {
  m_movieState = state;
  m_stateTick = TimeGetTime();
  if (m_stateListener) m_stateListener(m_stepIndex, state);
  if (m_armyObj) {
    battle_steps none;
    m_armyObj->SetMovieState(state, none);
  }
}

// Takes a step number counted from 1. A record without steps only sets m_stepIndex and leaves the
// state alone.
void CCrossObj::PlayMovieStep(int n) {
  battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  m_stepIndex = n - 1;
  const int count = static_cast<int>(record.steps.size());
  if (m_stepIndex >= 0 && m_stepIndex < count) {
    SetMovieState(kStateStart, record.steps[static_cast<size_t>(m_stepIndex)]);
  } else if (count > 0 && m_stepIndex >= count) {
    // Every step has finished already: straight to the round's end.
    m_stepIndex = count;
    // From here on m_round is the number of the round to ask the server for, as it is after a
    // round that was played to its end.
    ++m_round;
    EnterState(kStateEndOfStep);
    UpdateShare();
  }
}

// The order of a step's scenes. A plain attack without a walk runs 1, 2, 6, 11, 9, 10, 20. A path
// adds 4 and a forced attack 5. A positive actor b[0] adds 7 and 8 after 6, and an actor loss in
// b[2] leads from 10 through 14, 15, 18 and 19, with 16 and 17 when the target's b[0] is positive.
// Without a target troop, 11 goes on to 12 and 13.
int CCrossObj::NextState(int state, const battle_steps& step) const {
  const bool targetKnown = FindTroop(step.target.troopID) != nullptr;
  switch (state) {
    case 1: return 2;
    case 2:
      if (!step.actor.path.empty()) return 4;
      if (step.forceAttack > 0) return 5;
      return targetKnown ? 6 : 20;
    case 3: return 4;
    case 4:
      if (step.forceAttack > 0) return 5;
      // A target with id 0 but a positive b[2] is attacked although the record has no troop for
      // it.
      if (step.target.troopID == 0 && step.target.b[2] > 0) return 6;
      return targetKnown ? 6 : 20;
    case 5: return 6;
    case 6: return step.actor.b[0] > 0 ? 7 : 11;
    case 7: return 8;
    case 8: return 11;
    case 11: return step.target.troopID > 0 ? 9 : 12;
    case 9: return 10;
    case 10: return step.actor.b[2] < 0 ? 14 : 20;
    case 12: return 13;
    case 13: return 20;
    case 14: return 15;
    case 15: return step.target.b[0] > 0 ? 16 : 18;
    case 16: return 17;
    case 17: return 18;
    case 18: return 19;
    case 19: return 20;
    default: return -1;
  }
}

// Moves the replay on by at most one state per call. It does nothing before the first step is
// chosen or once m_stepIndex has passed the last one.
void CCrossObj::CheckMovieState() {
  battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  const int count = static_cast<int>(record.steps.size());
  if (!m_armyObj || m_stepIndex < 0 || m_stepIndex >= count) return;
  battle_steps step = record.steps[static_cast<size_t>(m_stepIndex)];
  bool finished = false;
  if (!m_armyObj->IsMovieStateFinish(m_movieState, finished)) return;
  if (!finished) {
    ISceneController* scene = CSystemDirector::getActiveScene();
    const bool gliding = scene && scene->GetMoveAction() != nullptr;
    // States 1 and 11 move the view, so they are over as soon as the scene has no glide running,
    // even if the army object has not reported an end.
    if ((m_movieState == 1 || m_movieState == 11) && !gliding) {
      finished = true;
    } else if (m_movieState == kStateEndOfStep) {
      // The next step waits until this one's duration has passed on the world clock. Both sides
      // are whole seconds and the test is strict: a duration of 5.4 becomes 5 and ends when 6
      // seconds are counted.
      finished = WORLD_TIME::GetCurrentWorldTime() - m_stepStartTime > static_cast<int>(step.duration);
    } else if (cross_obj::IsWatched(m_movieState)) {
      // A state that never reports its end would stop the replay for good. The limit is the longer
      // of kWatchdogMs and the step's own duration, so a slow step is not cut short.
      const uint32_t limit = std::max<uint32_t>(kWatchdogMs, static_cast<uint32_t>(step.duration * 1000.0));
      if (TimeGetTime() - m_stateTick >= limit) {
        LogMsg("battle step %d: movie state %d did not finish within %u ms; going on", m_stepIndex + 1,
               m_movieState, limit);
        finished = true;
      }
    }
    if (!finished) return;
    // The army object did not find the end itself, so it is told that the state is over before the
    // next one begins.
    m_armyObj->SetMovieState(m_movieState, true);
  }

  if (m_movieState == kStateEndOfStep) {
    ++m_stepIndex;
    if (m_stepIndex < count) {
      SetMovieState(kStateStart, record.steps[static_cast<size_t>(m_stepIndex)]);
    } else {
      // m_stepIndex now equals count, so the test at the top returns from the next call on and the
      // round is counted up once.
      ++m_round;
      UpdateShare();
    }
    return;
  }
  if (m_movieState == 4) {
    // The walk is over: the actor stands on the last crossing of its path.
    if (ArmyInfo* actor = Army(step.actor.troopID)) {
      if (!step.actor.path.empty()) {
        actor->cross = cross_obj::LastCross(step.actor.path);
        m_armyObj->SetBGPos(step.actor.troopID, GetBGPosFromCross(actor->cross.x, actor->cross.y));
      }
      actor->state = ARMY_IDLE;
    }
  }
  // The next state is entered within the same call; -1 means there is none, and the current state
  // stays.
  const int next = NextState(m_movieState, step);
  if (next > 0) SetMovieState(next, step);
}

// Prepares the armies for a state, then stores it, restarts the watchdog and passes it on. Asking
// for the current state returns 0 and repeats nothing, so sounds and the name banner are not
// started twice.
int CCrossObj::SetMovieState(int state, battle_steps& step) {
  if (state == m_movieState) return 0;
  CArmyObj* army = m_armyObj.get();
  const int actorID = step.actor.troopID;
  const int targetID = step.target.troopID;
  ArmyInfo* actor = Army(actorID);
  ArmyInfo* target = targetID > 0 ? Army(targetID) : nullptr;
  switch (state) {
    case 1: {
      if (army) army->SetArmyState(ARMY_IDLE, -1);
      if (actor) {
        actor->active = true;
        army->SetCurPosArmyVisible(actorID, actor->cross.x, actor->cross.y, 1, false);
        std::copy(std::begin(step.actor.a), std::end(step.actor.a), actor->actorData);
        StartFocusCross(actor->bgPos);
      }
      ShowStepTroops(actorID, targetID);
      GetUI()->SetParam(GetUI()->CreateDialog(cross_obj::kDlgInfo, 0), 9, cross_obj::IntPtr(m_stepIndex + 1));
      UpdateShare();
      // CheckMovieState measures the step's duration from this time, so the camera glide and the
      // name banner count towards it.
      m_stepStartTime = WORLD_TIME::GetCurrentWorldTime();
      break;
    }
    case 2:
      // This state ends when the banner has finished sliding: ActionCallBack reports it to the
      // army object.
      SetShowName(actorID);
      break;
    case 4:
      if (actor) {
        army->SetCurPosArmyShow(actor->cross.x, actor->cross.y, false);
        actor->destCross = cross_obj::LastCross(step.actor.path);
      }
      break;
    case 6:
      if (actor) army->SetArmyState(ARMY_ATTACKING, actorID);
      if (actor && target) {
        actor->targetID = targetID;
        if (!step.target.path.empty()) {
          // After a walk the attack comes from the last crossing of the path; otherwise the actor
          // strikes from where it stands.
          const CMyPos from = step.actor.path.empty() ? actor->cross : cross_obj::LastCross(step.actor.path);
          const step_pos& to = step.target.path[0];
          // The later tests win, so on a diagonal the y axis decides: from 3, 4 to 5, 6 direction
          // 4 is set first and then replaced by 2, and the target turns to 1.
          if (from.x < to.x) actor->direction = 4;
          if (from.x > to.x) actor->direction = 3;
          if (from.y < to.y) actor->direction = 2;
          if (from.y > to.y) actor->direction = 1;
          target->direction = cross_obj::Opposite(actor->direction);
        }
        army->SetCurPosArmyVisible(targetID, target->cross.x, target->cross.y, 1, false);
        army->SetBGPos(actorID, actor->bgPos);
        army->SetBGPos(targetID, target->bgPos);
        actor->action = 1001;
        getSoundCtroller()->playSound("sound/attack.wav");
      }
      break;
    case 7:
      if (actor) {
        // The pair b[0], b[1] is given to the attacker here and copied to the target in state 8,
        // so the two states must follow each other.
        actor->skillEffect = step.actor.b[0];
        actor->skillParam = step.actor.b[1];
      }
      break;
    case 8:
      if (actor) {
        if (!step.target.path.empty()) actor->targetCross = {step.target.path[0].x, step.target.path[0].y};
        if (target) {
          target->skillEffect = actor->skillEffect;
          target->skillParam = actor->skillParam;
        }
      }
      break;
    case 9:
      if (actor) army->SetArmyState(ARMY_IDLE, actorID);
      if (target) {
        army->SetArmyState(ARMY_HIT, targetID);
        army->SetArmyAttribute(ARMY_HIT, targetID);
        target->active = false;
        target->visible = true;
        target->skillID = step.target.b[0];
        target->skillParam = step.target.b[1];
        target->action = 1001;
      }
      // Troops listed as losses are struck together with the target although the step does not
      // name them as such.
      for (const steps_v4& loss : step.losses) {
        if (ArmyInfo* a = Army(loss.troopID)) {
          a->state = ARMY_HIT;
          a->hitKind = 4;
          a->action = 1001;
        }
      }
      break;
    case 10:
      if (target) {
        target->state = ARMY_IDLE;
        // Set one state after the hit. The soldiers themselves are not changed here; the value is
        // left in the army's data.
        target->change = step.target.b[2];
      }
      for (const steps_v4& loss : step.losses) {
        if (ArmyInfo* a = Army(loss.troopID)) {
          a->state = ARMY_IDLE;
          a->change = loss.change;
        }
      }
      break;
    case 11:
      if (!step.target.path.empty()) {
        StartFocusCross(GetBGPosFromCross(step.target.path[0].x, step.target.path[0].y));
      }
      break;
    // States 15 to 19 are the blow struck back: the same sequence as the attack with the roles
    // exchanged, so the target attacks, the target's b values are used and the actor is hit.
    case 15:
      if (target) army->SetArmyState(ARMY_ATTACKING, targetID);
      getSoundCtroller()->playSound("sound/attack.wav");
      break;
    case 16:
      if (target) {
        target->skillEffect = step.target.b[0];
        target->skillParam = step.target.b[1];
      }
      break;
    case 17:
      if (target) {
        if (actor) {
          actor->skillEffect = step.target.b[0];
          actor->skillParam = step.target.b[1];
        }
        target->action = 1001;
      }
      break;
    case 18:
      if (target) army->SetArmyState(ARMY_IDLE, targetID);
      if (actor) army->SetArmyState(ARMY_HIT, actorID);
      break;
    case 19:
      if (actor) {
        actor->state = ARMY_IDLE;
        actor->change = step.actor.b[2];
      }
      break;
    case 20: {
      if (army) army->SetArmyState(ARMY_IDLE, -1);
      // Everything the step may have marked is reset, or the next step would begin with old
      // effects and changes. Ids of 0 or less stand for no troop and are skipped.
      std::vector<int> cleared = {actorID, targetID};
      for (const steps_v4& loss : step.losses) cleared.push_back(loss.troopID);
      for (int id : cleared) {
        if (ArmyInfo* a = (id > 0 ? Army(id) : nullptr)) {
          a->skillID = -1;
          a->skillEffect = -1;
          a->targetID = -1;
          a->action = -1;
          a->change = 0;
        }
      }
      break;
    }
    default:
      break;
  }
  // The army object is told last, when the troops' data for this state is already in place.
  m_movieState = state;
  m_stateTick = TimeGetTime();
  if (m_stateListener) m_stateListener(m_stepIndex, state);
  if (army) army->SetMovieState(state, step);
  return 1;
}

void CCrossObj::SetShowName(int troopID) {
  const bf_troops* t = FindTroop(troopID);
  if (!t) return;
  // While a banner is still up, a new name takes its place on the screen without a new layout.
  if (!m_bNameShown) {
    m_nameOffset = CMyPos{0, 0};
    m_bNameShown = true;
    m_bNamePlaced = false;
    m_nameTroop = troopID;
  }
  std::string nation;
  Vela_GLOBAL_DATA::GetNationNameByID(t->nationID, nation);
  // The first line joins nation, corps and player with dashes. A troop whose nation has no name is
  // shown as NPC, and a missing corps leaves out its part and its dash.
  std::wstring line1 = nation.empty() ? L"NPC" : Utf8ToWide(nation);
  line1 += L" - ";
  const std::wstring corps = cross_obj::NameOf(t->corpsName);
  if (!corps.empty()) line1 += corps + L" - ";
  line1 += cross_obj::NameOf(t->playerName);
  m_nameBanner.line1 = line1;
  m_nameBanner.line2 = cross_obj::NameOf(t->heroName) + L" Lv" + std::to_wstring(t->level);
  IActionManager::KillAction(m_nameAction);
  // The action runs evenly from -50 to 50 in 2000 ms. ActionCallBack treats the negative half as
  // 0, so the text stands still for about one second and then slides for one.
  m_nameAction = get_MoveAction_2D(-50, -50, 50, 50, cross_obj::kNameBannerMs, this, SPEED_LINEAR, false);
}

void CCrossObj::StopNameBanner() {
  IActionManager::KillAction(m_nameAction);
  m_bNameShown = false;
  m_nameTroop = -1;
}

void CCrossObj::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  // Calls for an action that has since been replaced are ignored.
  if (action != m_nameAction) return;
  m_nameOffset = pos.x > 0 ? CMyPos{pos.x, pos.y} : CMyPos{0, 0};
  if (!finished) return;
  StopNameBanner();
  // Ends movie state 2, so that CheckMovieState can go on to the walk or the attack.
  if (m_armyObj) m_armyObj->SetMovieState(2, true);
}

// Puts a troop into dragging without a finger on it. The next touch on the field then sets it
// under the finger, because ProcessTouch tests m_bDragging first.
void CCrossObj::StartMove(int troopID) {
  ArmyInfo* a = Army(troopID);
  if (!a) return;
  m_dragTroop = troopID;
  m_armyObj->SetCurPosArmyShow(a->cross.x, a->cross.y, false);
  m_bDragging = true;
  a->savedPos = a->bgPos;
  a->state = ARMY_MOVING;
}

void CCrossObj::UnDoMove() {
  // The troop moved last is remembered on its own, because m_dragTroop may already name another
  // when the server's refusal arrives.
  ArmyInfo* a = Army(m_undoTroop);
  if (!a || a->savedPos.x == -1) return;
  const CMyPos back = a->savedPos;
  a->cross = GetCrossFromBGPos(back.x, back.y);
  m_armyObj->SetBGPos(m_undoTroop, back);
  m_armyObj->SetCurPosArmyVisible(m_undoTroop, a->cross.x, a->cross.y, 1, false);
  m_armyObj->ReSetShowArmy();
  // Marks the place as used up, so a second refusal does not move the troop again.
  a->savedPos = CMyPos{-1, -1};
}

void CCrossObj::ShowStepTroops(int actorID, int targetID) {
  // The two ids are stored even without a header bar, since UpdateStepTroops compares against them
  // once there is one.
  m_headTroops[0] = actorID;
  m_headTroops[1] = targetID;
  if (!g_BattleTopDlg) return;
  GetUI()->SetParam(g_BattleTopDlg, 2, nullptr);
  for (int side = 0; side < 2; ++side) ShowStepTroop(side);
}

void CCrossObj::ShowStepTroop(int side) {
  const bf_troops* record = FindTroop(m_headTroops[side]);
  const ArmyInfo* army = Army(m_headTroops[side]);
  // Remembers the number last shown, with -1 for a troop without an army, so that UpdateStepTroops
  // can tell when it has changed.
  m_headSoldiers[side] = army ? army->soldiers : -1;
  if (!record) {
    GetUI()->SetParam(g_BattleTopDlg, side, nullptr);
    return;
  }
  // The record still holds the soldiers from the start of the round, so a copy with the present
  // number is sent. The copy is local, and its pointer is good only during the call.
  bf_troops now = *record;
  if (army) now.soldierNum = army->soldiers;
  GetUI()->SetParam(g_BattleTopDlg, side, &now);
}

void CCrossObj::UpdateStepTroops() {
  if (!g_BattleTopDlg) return;
  for (int side = 0; side < 2; ++side) {
    const ArmyInfo* army = Army(m_headTroops[side]);
    // The header is called only when the number differs from the one last sent, not on every
    // frame.
    if (army && army->soldiers != m_headSoldiers[side]) ShowStepTroop(side);
  }
}

// The state is moved on before the armies are, so they act on the new one in the same call, and
// the header is updated after both. Returns false only when a drag used the touch; without armies
// there is nothing to do and the touch is left to the scene.
bool CCrossObj::Process(TOUCH_EVENT_INFO* ev) {
  if (!m_armyObj) return true;
  CheckMovieState();
  m_armyObj->Process();
  UpdateStepTroops();
  bool taken = false;
  if (ev && !ev->vecTouchPos.empty()) ProcessTouch(*ev, taken);
  ProcessRoundEnd();
  return !taken;
}

void CCrossObj::ProcessTouch(TOUCH_EVENT_INFO& ev, bool& taken) {
  IUI* ui = GetUI();
  const TOUCHPOS_INFO& touch = ev.vecTouchPos[0];
  tagPOINT point = {touch.posCur.x, touch.posCur.y};
  // From here point is in map units, while touch.posCur stays in screen pixels.
  if (m_pMap) m_pMap->Screen2World2d(touch.posCur.x, touch.posCur.y, &point.x, &point.y);
  if (m_cmdDlg == 0) {
    m_cmdDlg = ui->CreateDialog(cross_obj::kDlgCommand, 0);
    ui->SetShow(m_cmdDlg, false, false);
  }
  const battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  const bool manages = record.field.isManager != 0;
  ISysResManager* res = getSysResManager();

  if (ev.iState == TOUCH_BEGAN) {
    if (m_bDragging) {
      // The position is a square's corner, so 45 units are taken off to put the troop's centre
      // under the finger.
      if (Army(m_dragTroop)) m_armyObj->SetBGPos(m_dragTroop, CMyPos{point.x - cross_obj::kHalf, point.y - cross_obj::kHalf});
      return;
    }
    const int troop = IsInArmyCross(point);
    if (troop != 0) {
      DebugMsg("<#message#>::Cross Mouse Down");
      // A manager may move any troop. Others may move only their own, and only on a city's
      // battlefield, not in a battle.
      if (manages || (record.op == 902 && IsMyArmy(troop))) {
        m_bStartMove = true;
        m_dragTroop = troop;
        // Kept so that UnDoMove can put the troop back if the server refuses the move.
        if (ArmyInfo* a = Army(troop)) a->savedPos = a->bgPos;
      }
      if (m_tipDlg == 0) m_tipDlg = ui->CreateDialog(cross_obj::kDlgTip, 0);
      m_armyObj->SelectArmy(troop);
      if (m_tipDlg != 0) {
        const ArmyInfo* a = Army(troop);
        int sx = 0, sy = 0;
        if (m_pMap && a) m_pMap->World2d2Screen(a->bgPos.x + kPitch, a->bgPos.y, &sx, &sy);
        UITypes::RECT rect{};
        if (ui->GetClientRect(m_tipDlg, rect)) {
          const int width = rect.right - rect.left;
          const int height = rect.bottom - rect.top;
          // The tip opens to the right of the troop's square. At the lower edge it is pushed up,
          // and where it would pass the right edge it goes to the left of the square instead.
          if (sy + height > res->getScreenHeight()) sy = res->getScreenHeight() - height;
          if (sx + width > res->getScreenWidth() && m_pMap && a) {
            int left = 0;
            m_pMap->World2d2Screen(a->bgPos.x, a->bgPos.y, &left, nullptr);
            sx = left - width;
          }
        }
        MoveDlgOnScreen(m_tipDlg, sx, sy);
        ui->SetShow(m_tipDlg, true, true);
        ui->SetParam(m_tipDlg, 0, cross_obj::IntPtr(troop));
      }
    } else {
      ui->SetShow(m_tipDlg, false, false);
      if (ArmyInfo* last = Army(m_dragTroop)) last->state = ARMY_IDLE;
      m_armyObj->SelectArmy(0);
    }
    return;
  }

  if (ev.iState == TOUCH_MOVED) {
    ArmyInfo* a = Army(m_dragTroop);
    if (!a || (!m_bStartMove && !m_bDragging)) return;
    ui->SetShow(m_tipDlg, false, false);
    // The finger moves in pixels and the troop in map units: at scale 128, 10 pixels are 20 units.
    // The lower bound of 1 keeps the division from failing.
    const int scale = m_pMap ? std::max(1, m_pMap->GetScale()) : 256;
    const CMyPos moved{(touch.posCur.x - touch.posPrev.x) * 256 / scale, (touch.posCur.y - touch.posPrev.y) * 256 / scale};
    m_armyObj->SetBGPos(m_dragTroop, CMyPos{a->bgPos.x + moved.x, a->bgPos.y + moved.y});
    // The first movement turns the press into a drag, and the troop is hidden at its old crossing
    // once.
    if (m_bStartMove && !m_bDragging) {
      m_armyObj->SetCurPosArmyShow(a->cross.x, a->cross.y, false);
      m_bDragging = true;
      a->state = ARMY_MOVING;
    }
    taken = true;
    return;
  }

  // The finger lifted.
  DebugMsg("<#message#>::Cross Mouse Up");
  ui->SetShow(m_tipDlg, false, false);
  if (m_bDragging) {
    if (ArmyInfo* a = Army(m_dragTroop)) {
      // The troop snaps to the nearest crossing and is shown there at once, before the server has
      // answered.
      const CMyPos cross = GetCrossFromBGPos(a->bgPos.x, a->bgPos.y);
      a->cross = cross;
      m_armyObj->SetBGPos(m_dragTroop, GetBGPosFromCross(cross.x, cross.y));
      m_armyObj->SetCurPosArmyVisible(m_dragTroop, cross.x, cross.y, 1, false);
      a->state = ARMY_IDLE;
      m_armyObj->ReSetShowArmy();
      if (CRVLog::Format(R"({"troopID":%d,"x":%d,"y":%d,"type":%d})", m_dragTroop, cross.x, cross.y, record.type))
        getNetDataCenter()->SendOP(cross_obj::kOpMove, CRVLog::tmpBuffer());
      m_undoTroop = m_dragTroop;
    }
    m_bDragging = false;
    taken = true;
  } else {
    const int troop = IsInArmyCross(point);
    // A tap on empty ground, or by someone with no say in this battle, closes the commands and
    // ends the supply mode.
    if (troop == 0 || !(manages || record.op == 902)) {
      m_bSupplyMode = false;
      ui->SetShow(m_cmdDlg, false, false);
      m_dragTroop = -1;
    } else if (m_bSupplyMode) {
      // In supply mode the tapped troop goes to the supply dialog instead of the command dialog,
      // and the mode ends after that one troop.
      const int supply = ui->CreateDialog(cross_obj::kDlgSupply, 0);
      ui->SetShow(supply, true, true);
      ui->SetParam(supply, 1, cross_obj::IntPtr(troop));
      m_bSupplyMode = false;
    } else if (IsMyArmy(troop) && m_cmdDlg != 0) {
      ui->SetShow(m_cmdDlg, true, true);
      ui->SetParam(m_cmdDlg, 0, cross_obj::IntPtr(troop));
      ui->SetParam(m_cmdDlg, 1, cross_obj::IntPtr(m_cityID));
      ui->SetParam(m_cmdDlg, 2, this);
      UITypes::RECT rect{};
      if (ui->GetClientRect(m_cmdDlg, rect)) {
        ui->MoveDlg(m_cmdDlg, (res->getScreenWidth() - (rect.right - rect.left)) / 2,
                    (res->getScreenHeight() - (rect.bottom - rect.top)) / 2);
      }
    }
  }
  // Cleared on every lift, so a later movement without a fresh press on a troop does not start a
  // drag.
  m_bStartMove = false;
}

void CCrossObj::ProcessRoundEnd() {
  if (!RoundPlayed()) return;
  const battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  const int now = WORLD_TIME::GetCurrentWorldTime();
  const int etime = static_cast<int>(record.etime);
  if (now >= etime) {
    const int s = now - etime;
    // Asks again every five seconds after the end time. With an end of 100 the requests go out at
    // 100, 105 and 110, and m_oldPoll keeps the other frames of the same second from sending too.
    if (s % 5 == 0 && s != m_oldPoll) {
      if (CRVLog::Format(R"({"id":%d,"cityID":0,"round":%d,"step":0,"type":%d,"arrangMode":1})", m_battleID, m_round,
                         record.type))
        getNetDataCenter()->SendOP(cross_obj::kOpRound, CRVLog::tmpBuffer());
      m_oldPoll = s;
    }
  }
}

// True once the last step has run out its time. A suppress replay is excluded, so it neither asks
// for a further round nor shows a countdown.
bool CCrossObj::RoundPlayed() const {
  const battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  return m_movieState == kStateEndOfStep && m_stepIndex >= static_cast<int>(record.steps.size()) &&
         record.op != cross_obj::kOpSuppressReplay;
}

int CCrossObj::CountdownLeft() const {
  if (!m_bLoaded || !RoundPlayed()) return 0;
  const battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  // On the record's own clock: its "now" and the time since it came. The
  // world clock, stepped by the frames, may have drifted from the server's
  // since it was last set, and would end the countdown early or late.
  double now = WORLD_TIME::GetCurrentWorldTime();
  // With an end time of 100, a record "now" of 90 and 3.5 seconds since it came, 93.5 is rounded
  // down to 93 and 7 are left. The unsigned difference stays right when the tick counter wraps
  // around.
  if (record.now > 0) now = record.now + static_cast<uint32_t>(TimeGetTime() - m_recordTick) / 1000.0;
  return std::max(0, static_cast<int>(record.etime - std::floor(now)));
}

void CCrossObj::LeaveActive() {
  if (m_armyObj) m_armyObj->ClearArmy();
  StopNameBanner();
  KillStartTimer();
  m_bDragging = false;
  m_bLoaded = false;
  // The battle goes on while the scene is away, so the next record joins it at the running step
  // instead of replaying the round from its start.
  m_bCatchUp = true;
  m_movieState = kStateIdle;
}

CMyPos CCrossObj::CrossScreen(int x, int y) const {
  const CMyPos p = GetBGPosFromCross(x, y);
  CMyPos s = p;
  if (m_pMap) m_pMap->World2d2Screen(p.x, p.y, &s.x, &s.y);
  return s;
}

void CCrossObj::ShowBuilding(unsigned atlas, int frame, int crossX, int crossY, int grow) {
  IImageObj* image = nullptr;
  tagRECT rect{};
  if (!getSysResManager()->getSpriteAtlasFrame(atlas, frame, image, rect) || !image) return;
  const int scale = m_pMap ? m_pMap->GetScale() : 256;
  const CMyPos s = CrossScreen(crossX, crossY);
  // The extra size is in map units and is scaled with the picture: a frame 100 wide with a grow of
  // 20 is drawn 60 pixels wide at scale 128.
  const int w = (rect.right - rect.left + grow) * scale / 256;
  const int h = (rect.bottom - rect.top + grow) * scale / 256;
  image->ShowEx(s.x, s.y, &rect, static_cast<unsigned>(std::max(w, 0)), static_cast<unsigned>(std::max(h, 0)), 255,
                0, 0);
}

void CCrossObj::ShowBuildings() {
  const battle_field& field = Vela_GLOBAL_DATA::m_battleJson.field;
  // Buildings stand regardless of their life while nothing is loaded, or when the first defending
  // nation is 0.
  const bool allStand = (!field.defendNations.empty() && field.defendNations[0] == 0) || !m_bLoaded;
  const auto frame = [allStand](int life, int standing, int fallen) { return life > 0 || allStand ? standing : fallen; };
  if (m_mapID == 0) {
    CMySprite* roads = m_sprites.GetSpriteViaID(kSpriteRoads);
    if (!roads) return;
    const int scale = m_pMap ? m_pMap->GetScale() : 256;
    CMySize size;
    size.width = (roads->GetSpriteWidth() + 6) * scale / 256;
    size.height = (roads->GetSpriteHeight() + 6) * scale / 256;
    // Map 0 has no buildings. It draws two roads crossing in the middle of the field, along column
    // 9 and row 9, and each piece is made 6 units larger.
    for (int i = 0; i < kCrossings; ++i) {
      const CMyPos a = CrossScreen(9, i);
      tagPOINT pa = {a.x, a.y};
      roads->Draw(0, &pa, &size, false);
      const CMyPos b = CrossScreen(i, 9);
      tagPOINT pb = {b.x, b.y};
      roads->Draw(1, &pb, &size, false);
    }
    return;
  }
  if (m_mapID == 8) {
    ShowBuilding(59, frame(field.wallHP, 0, 1), 0, 6, 0);
    ShowBuilding(59, frame(field.wallHP, 0, 1), 0, 12, 0);
  } else if (m_mapID == 7) {
    ShowBuilding(60, frame(field.wallHP, 0, 1), 6, 0, 20);
    ShowBuilding(60, frame(field.wallHP, 0, 1), 12, 0, 20);
  } else {
    ShowBuilding(49, frame(field.wallHP, 0, 1), 6, 6, 0);
  }
  ShowBuilding(50, frame(field.marketHP, 2, 3), 4, 4, 0);
  if (m_mapID == 7 || m_mapID == 8) {
    ShowBuilding(50, frame(field.innHP, 4, 5), 9, 9, 0);
  } else {
    ShowBuilding(50, frame(field.innHP, 4, 5), 4, 14, 0);
  }
  ShowBuilding(50, m_bLoaded ? frame(field.towerHP, 6, 7) : 6, 14, 14, 0);
  for (const battle_entrance& e : field.entrances) ShowBuilding(50, 0, e.x, e.y, 0);
}

void CCrossObj::ShowBanner() {
  int id = 0;
  if (m_movieState == kStateRoundBanner) id = kNoticeRoundStart;
  // The waiting notice comes second and so takes the place of the round banner if both apply.
  if (m_bEndWait) id = kNoticeWaitRound;
  auto it = m_notices.find(id);
  CMySprite* body = m_sprites.GetSpriteViaID(kSpriteNotice);
  if (id == 0 || it == m_notices.end() || !body) return;
  CMySprite* digits = m_sprites.GetSpriteViaID(kSpriteNoticeDigits);
  std::vector<std::pair<CMySprite*, int>> cells;
  for (int f : it->second.frames) {
    if (f != -1) {
      cells.emplace_back(body, f);
      continue;
    }
    // Frames of 3, -1, 4 in round 12 give the cells 3, 1, 2, 4, where the 1 and the 2 come from
    // the digit sprite.
    std::vector<int> number;
    NumberSplit(m_round, number);
    for (int d : number) cells.emplace_back(digits, d);
  }
  int width = 0;
  // The whole width has to be known before the first cell is drawn, because the row is centred.
  for (const auto& c : cells) width += c.first ? c.first->GetSpriteWidth() : 0;
  ISysResManager* res = getSysResManager();
  int x = (res->getScreenWidth() - width) / 2;
  const int y = (res->getScreenHeight() - body->GetSpriteHeight()) / 2;
  for (const auto& c : cells) {
    if (!c.first) continue;
    CMySize size;
    size.width = c.first->GetSpriteWidth();
    size.height = c.first->GetSpriteHeight();
    tagPOINT p = {x, y};
    c.first->Draw(c.second, &p, &size, false);
    x += size.width;
  }
}

// The order is the stacking: buildings, grid lines, armies, text lines, and the banners on top.
void CCrossObj::Show() {
  ShowBuildings();
  // The grid is faint in normal play and solid while a troop is dragged, when the user needs to
  // see the squares.
  const unsigned colour = m_bDragging ? 0xff000000u : 0x33000000u;
  const CMyPos topLeft = CrossScreen(0, 0);
  int right = 0, bottom = 0;
  if (m_pMap) m_pMap->World2d2Screen(m_origin.x + kSpan, m_origin.y + kSpan, &right, &bottom);
  // One line more than there are crossings, to close the last row and column.
  for (int i = 0; i <= kCrossings; ++i) {
    const CMyPos p = CrossScreen(i, i);
    ShowLine(p.x, topLeft.y, p.x, bottom, colour);
    ShowLine(topLeft.x, p.y, right, p.y, colour);
  }
  if (m_armyObj) m_armyObj->Show();

  // The countdown to the round's end stands over the field for as long as
  // it runs; the resupply's hint below it.
  std::vector<K5_RECT> taken = ShownWindowBoxes();
  // The box of this line joins the taken ones, so the hint drawn next moves clear of it. At 0
  // seconds left no line is shown.
  if (const int left = CountdownLeft()) {
    taken.push_back(ShowFieldLine(FillFormat(HudText(cross_obj::kTextCountdown), {left}), 4, taken));
  }
  if (m_bSupplyMode) {
    if (const char* text = getIMultLangController()->get_SysResStringByID(cross_obj::kSupplyText)) {
      ShowFieldLine(text, 3, taken);
    }
  }
  ShowBanner();
  if (m_bNameShown) ShowNameBanner();
}

// Draws the text centred, with its top at the screen height divided by part: on a 768 pixel
// screen, part 4 starts at 192 and part 3 at 256. Returns the box it ended up in. If no clear
// place is found the line is drawn where it was meant to be.
K5_RECT CCrossObj::ShowFieldLine(const std::string& text, int part, const std::vector<K5_RECT>& taken) {
  const std::wstring wide = Utf8ToWide(text.c_str());
  const K5_SIZE e = CMyBitmap::CalcuTextExtentW(wide.c_str(), cross_obj::kSupplyFont, 18, nullptr, 0);
  // Down the middle of the screen, moved as little as it takes to stand
  // clear of every window shown: the player reads it whole.
  ISysResManager* res = getSysResManager();
  const int w = res->getScreenWidth();
  const int h = res->getScreenHeight();
  // The ground reaches a little past the letters' outline on every side.
  const int pad = cross_obj::kLinePad;
  const int width = e.width + 2 * pad;
  K5_RECT box{w / 2 - width / 2, h / part, w / 2 - width / 2 + width, h / part + e.height + pad};
  K5_POS move{0, 0};
  if (NearestClearPlace(box, taken, K5_RECT{0, 0, w, h}, move)) {
    box = K5_RECT{box.left + move.x, box.top + move.y, box.right + move.x, box.bottom + move.y};
  }
  DrawProbe_Layer("scene figures", this);
  ShowBlock(box.left, box.top, box.right, box.bottom, 0x99000000u);
  CMyBitmap::ShowStringW(box.left + pad, box.top + pad / 2, 0xffffffffu, wide.c_str(), cross_obj::kSupplyFont, 18,
                         true, 2, 0xff000000u, K5_POS{1, 1});
  DrawProbe_Layer("scene figures end", this);
  return box;
}

CCrossObj::NameBannerLayout CCrossObj::LayOutNameBanner() const {
  using namespace cross_obj;
  // Sized as a layout's text is on the screen, never below a legible size:
  // at full size the lines would fill half the small screen.
  NameBannerLayout l;
  l.sizes[0] = std::max(kLegibleSize, LayoutY(kBannerFirstSize));
  l.sizes[1] = std::max(kLegibleSize, LayoutY(kBannerSecondSize));
  l.slide = LayoutX(kBannerSlide);
  const int gap = LayoutY(kBannerGap);
  const std::wstring* lines[2] = {&m_nameBanner.line1, &m_nameBanner.line2};
  K5_SIZE* e = l.extent;
  for (int i = 0; i < 2; ++i) {
    e[i] = CMyBitmap::CalcuTextExtentW(lines[i]->c_str(), kBannerFont, l.sizes[i], nullptr, 0);
  }
  // Around the middle of the screen, as far as no window shown meets it:
  // the first line slides left from its place, the second right. The
  // camera brings the troop it names to the middle, where the banner would
  // hide the troop's own soldier count: it keeps clear of the counts too,
  // where a place clear of them and the windows is to be had.
  ISysResManager* res = getSysResManager();
  const int cx = res->getScreenWidth() / 2;
  const int cy = res->getScreenHeight() / 2;
  l.at[0] = K5_POS{cx - e[0].width / 2, cy - gap - e[0].height};
  l.at[1] = K5_POS{cx - e[1].width / 2, cy + gap};
  const K5_RECT screen = {0, 0, res->getScreenWidth(), res->getScreenHeight()};
  const std::vector<K5_RECT> windows = ShownWindowBoxes();
  std::vector<K5_RECT> figures = windows;
  if (m_armyObj) figures.insert(figures.end(), m_armyObj->CountBoxes().begin(), m_armyObj->CountBoxes().end());
  K5_POS move{0, 0};
  // The second search runs only if the first finds nothing. One shift is applied to both lines,
  // which keeps their distance, and if both searches fail the banner stays in the middle.
  if (NearestClearPlace(BannerSwept(l), figures, screen, move) ||
      NearestClearPlace(BannerSwept(l), windows, screen, move)) {
    for (K5_POS& p : l.at) p = K5_POS{p.x + move.x, p.y + move.y};
  }
  return l;
}

// Covers everything the two lines touch during the whole slide, including the gap between them:
// the first is extended to the left and the second to the right by the slide. Top comes from the
// first line and bottom from the second, so the first must lie above.
K5_RECT CCrossObj::BannerSwept(const NameBannerLayout& l) {
  using cross_obj::kBannerEdge;
  const K5_SIZE* e = l.extent;
  const K5_RECT first = {l.at[0].x - l.slide, l.at[0].y, l.at[0].x + e[0].width, l.at[0].y + e[0].height};
  const K5_RECT second = {l.at[1].x, l.at[1].y, l.at[1].x + e[1].width + l.slide, l.at[1].y + e[1].height};
  return {std::min(first.left, second.left) - kBannerEdge, first.top - kBannerEdge,
          std::max(first.right, second.right) + kBannerEdge, second.bottom + kBannerEdge};
}

void CCrossObj::ShowNameBanner() {
  using namespace cross_obj;
  // Placed once for its slide (a troop walking under it does not make it
  // jump), and again where a window has come over it since.
  const K5_RECT swept = BannerSwept(m_nameLayout);
  const std::vector<K5_RECT> windows = ShownWindowBoxes();
  // Boxes that only share an edge do not count as covering.
  const bool covered = std::any_of(windows.begin(), windows.end(), [&swept](const K5_RECT& w) {
    return swept.left < w.right && w.left < swept.right && swept.top < w.bottom && w.top < swept.bottom;
  });
  if (!m_bNamePlaced || covered) {
    m_nameLayout = LayOutNameBanner();
    m_bNamePlaced = true;
  }
  const NameBannerLayout& l = m_nameLayout;
  // The slide's offset runs to kBannerSlide at any screen size.
  const int offset = m_nameOffset.x * l.slide / kBannerSlide;
  DrawProbe_Layer("name banner", this);
  CMyBitmap::ShowStringW(l.at[0].x - offset, l.at[0].y, 0xffffffffu, m_nameBanner.line1.c_str(), kBannerFont,
                         l.sizes[0], true, 2, 0xff000000u, K5_POS{1, 1});
  CMyBitmap::ShowStringW(l.at[1].x + offset, l.at[1].y, 0xff36ab12u, m_nameBanner.line2.c_str(), kBannerFont,
                         l.sizes[1], true, 2, 0xff000000u, K5_POS{1, 1});
  DrawProbe_Layer("name banner end", this);
}
