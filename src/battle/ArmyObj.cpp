/*
 * Keeps the troops on the battle field and plays each fight step as a numbered movie state.
 * SetMovieState starts a state and clears m_bFinished; the walk callback, Process or the drawing
 * in Show raises it again, and IsMovieStateFinish reports it. Both Process and Show must keep
 * running, since effects and dying figures advance only in Show while Process waits for them.
 * Visibility is held per troop, and ReSetShowArmy turns it into the draw list that Show follows,
 * so a change of visibility needs that call to take effect.
 */
#include "battle/ArmyObj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/GameMapObj.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "core/Utf8Convert.h"
#include "engine/BaseFunc.h"
#include "engine/DrawProbe.h"
#include "engine/MyBitmap.h"
#include "platform/Paths.h"
#include "platform/CIniFile.h"
#include "platform/NumberedSections.h"
#include "ui/TString.h"
#include "ui/UI.h"

// The troop whose walk is running. The action callback is not told a troop id, so it finds the
// troop through this.
int g_MovingArmy = 0;
// False while a leg of a walk is under way, true again once that leg ends.
bool g_bActionFinish = true;

namespace army_obj {

constexpr int kFollowDialog = 164;
constexpr int kFollowCode = 99;
constexpr int kHalf = CArmyObj::kSquare / 2;  // 45: a square's centre
constexpr int kLossNoticeId = 10012;
constexpr int kNoticeMs = 1000;
constexpr int kNumberFontSize = 15;
constexpr uint32_t kDefenderNumberColour = 0xff07adc6u;
constexpr uint32_t kNumberColour = 0xff59ff0fu;
const char* const kNumberFont = "fonts/simhei.ttc";

std::string TablePath(const char* name) { return platform::BundleDir() + "/ini/" + name; }

// "1,2,-1" as numbers; pieces that are no number count as atoi reads them.
std::vector<int> FrameList(const std::string& text) {
  std::vector<std::string> pieces;
  CTString(text.c_str()).SplitChar(pieces, ',');
  std::vector<int> frames;
  for (const std::string& piece : pieces) frames.push_back(std::atoi(piece.c_str()));
  return frames;
}

// Null is read as empty text, and a name is cut after 32 wide characters.
std::wstring Name32(const char* text) {
  std::wstring name = Utf8ToWide(text ? text : "");
  if (name.size() > 32) name.resize(32);
  return name;
}

// A notice table: section `countSection` key "count", then sections "0" on
// with an id key, "img_index" and "name".
void ReadNotices(const char* file, const char* countSection, const char* idKey, std::map<int, army_notice>& out) {
  CIniFile ini;
  if (!ini.ReadFile(TablePath(file))) {
    LogMsg("notice table %s cannot be read", file);
    return;
  }
  const int count = ini.GetValueI(countSection, "count");
  // The last section is count - 1, so a count of 3 covers sections 0 to 2. The subtraction is done
  // in 64 bits, so even the lowest int cannot overflow.
  for (int i : platform::NumberedSections(ini.GetSections(), "%d", 0, count - 1LL)) {
    const std::string section = std::to_string(i);
    army_notice notice;
    notice.id = ini.GetValueI(section, idKey);
    notice.frames = FrameList(ini.GetValue(section, "img_index"));
    notice.name = Name32(ini.GetValue(section, "name"));
    // Keyed by the id in the row, not by the section number; a later row with the same id replaces
    // the earlier one.
    out[notice.id] = notice;
  }
}

}  // namespace army_obj

CArmyObj::CArmyObj(IGameMapObj* map) : m_map(map), m_lastTick(TimeGetTime()) {
  // The tables must come first, because LoadSprites makes one sprite for each effect row that has
  // frames.
  LoadTables();
  LoadSprites();
  IUI* ui = GetUI();
  ui->SetParam(ui->CreateDialog(army_obj::kFollowDialog, 0), army_obj::kFollowCode, this);
}

CArmyObj::~CArmyObj() { ClearArmy(); }

void CArmyObj::LoadSoldierTable() {
  CIniFile grow;
  if (grow.ReadFile(army_obj::TablePath("army_grow.ini"))) {
    const int count = grow.GetValueI("Grow", "count");
    for (int i : platform::NumberedSections(grow.GetSections(), "%d", 0, count - 1LL)) {
      const std::string section = std::to_string(i);
      SOLDIER_INFO info;
      info.iID = i;
      info.iType = grow.GetValueI(section, "type");
      info.dCarry = grow.GetValueF(section, "carry");
      info.dConsume = grow.GetValueF(section, "consume");
      // This table is global and outlives the object; a new CArmyObj overwrites the entries with
      // the same section numbers.
      Vela_GLOBAL_DATA::s_mapSoldierInfo[i] = info;
    }
  } else {
    LogMsg("soldier table army_grow.ini cannot be read");
  }
}

void CArmyObj::LoadTables() {
  LoadSoldierTable();

  CIniFile effects;
  if (effects.ReadFile(army_obj::TablePath("soldier/army_effect.ini"))) {
    const int count = effects.GetValueI("Effect", "count");
    for (int i : platform::NumberedSections(effects.GetSections(), "%d", 0, count - 1LL)) {
      const std::string s = std::to_string(i);
      army_effect e;
      e.effID = effects.GetValueI(s, "effID");
      e.type = effects.GetValueI(s, "type");
      e.frame = effects.GetValueI(s, "frame");
      e.attackArea = effects.GetValueI(s, "attackArea");
      e.useSpecEff = effects.GetValueI(s, "useSpecEff");
      e.typeDesc = effects.GetValue(s, "typeDesc");
      e.specParam = effects.GetValue(s, "specParam");
      e.name = effects.GetValue(s, "name");
      e.desc = effects.GetValue(s, "desc");
      e.aniTime = static_cast<float>(effects.GetValueF(s, "aniTime"));
      m_effects[e.effID] = e;
    }
  } else {
    LogMsg("effect table army_effect.ini cannot be read");
  }

  // Skill rows only add to effects read above, so this table must be read second. A row whose
  // skill_ID matches no effect is skipped.
  CIniFile skills;
  if (skills.ReadFile(army_obj::TablePath("soldier/army_skill.ini"))) {
    const int count = skills.GetValueI("skill", "count");
    for (int i : platform::NumberedSections(skills.GetSections(), "%d", 0, count - 1LL)) {
      const std::string s = std::to_string(i);
      auto it = m_effects.find(skills.GetValueI(s, "skill_ID"));
      if (it == m_effects.end()) continue;
      army_effect& e = it->second;
      e.be_skill = skills.GetValueI(s, "be_skill");
      e.repeat = skills.GetValueI(s, "repeat");
      e.count = skills.GetValueI(s, "count");
      e.direction = skills.GetValueI(s, "direction");
      // The cap bounds the loop when the table holds a huge count; a negative count gives no
      // cells.
      const int cells = std::min(skills.GetValueI(s, "cell_count"), 1000);
      e.cells.clear();
      for (int c = 0; c < cells; ++c) {
        e.cells.push_back({skills.GetValueI(s, "x" + std::to_string(c)), skills.GetValueI(s, "y" + std::to_string(c))});
      }
    }
  } else {
    LogMsg("skill table army_skill.ini cannot be read");
  }

  army_obj::ReadNotices("soldier/army_war_loss.ini", "loss_count", "str_ID", m_lossNotices);
  army_obj::ReadNotices("soldier/army_war_eff.ini", "effect_count", "eff_ID", m_skillNotices);

  CIniFile formations;
  if (formations.ReadFile(army_obj::TablePath("soldier/formations.ini"))) {
    for (int i = 0;; ++i) {
      const CIniFile::Value* line = formations.FindValue("position", std::to_string(i));
      if (!line) break;
      FORMATTION f;
      CTString(line->value.c_str()).SplitChar(f.values, ',');
      m_formations.push_back(f);
    }
  } else {
    LogMsg("formation table formations.ini cannot be read");
  }
}

// Makes a sprite and registers it under the id that GetSpriteViaID later looks for. m_sprites is
// handed a plain pointer, while m_ownSprites owns the sprite and must keep it for as long as it
// can be looked up. A sprite that cannot be made is logged and left out, so users must expect a
// null lookup.
void CArmyObj::AddSprite(const char* section, int rows, int columns, int frames, int id) {
  auto sprite = std::make_unique<CMySprite>();
  // The effect file may stand in the bundle under its own name or in the
  // application folder's ani/ folder: both are the same relative name here.
  if (!sprite->Init(m_map, "./ani/soldier/army_effect.ani", section, rows, columns, frames)) {
    LogMsg("effect sprite %s cannot be made", section);
    return;
  }
  sprite->SetSpriteId(id);
  m_sprites.AddSprite(sprite.get());
  m_ownSprites.push_back(std::move(sprite));
}

void CArmyObj::LoadSprites() {
  for (const auto& entry : m_effects) {
    const army_effect& e = entry.second;
    // An effect without frames gets no sprite; ShowSkill then ends such a skill at once.
    if (e.frame <= 0) continue;
    char section[32];
    std::snprintf(section, sizeof section, "clip_%d", e.effID);
    AddSprite(section, e.frame, 1, e.frame, e.effID);
  }
  AddSprite("clip_tilehot", 1, 3, 3, kSideMarker);
  // The frame count is rows times columns: 6 * 5 = 30 here and 42 * 6 = 252 for the skill notices.
  // The digit strips have ten frames in one row.
  AddSprite("war_loss", 6, 5, 30, kLossNotice);
  AddSprite("war_lossnum", 1, 10, 10, kLossDigits);
  AddSprite("war_effect", 42, 6, 252, kSkillNotice);
  AddSprite("war_effectnum", 1, 10, 10, kSkillDigits);
}

ArmyInfo* CArmyObj::GetArmyInfo(int troopID) {
  auto it = m_armies.find(troopID);
  return it == m_armies.end() ? nullptr : &it->second;
}

// Adds a troop once; null or an id already present changes nothing. Visibility is settled here so
// that a crossing shows one troop, but the draw list is not rebuilt, so the troop is drawn only
// after ReSetShowArmy.
void CArmyObj::AddArmy(int troopID, bf_troops* troop) {
  if (!troop || m_armies.count(troopID)) return;
  ArmyInfo army;
  army.homeCross = army.cross = CMyPos{troop->crossX, troop->crossY};
  army.soldiers = troop->soldierNum;
  army.ownerID = troop->ownerID;
  const bool own = troop->ownerID == Vela_GLOBAL_DATA::s_CurUser.iUserID;
  if (own) {
    // The player's own troop takes over its crossing and hides whichever troop stood there.
    // Another player's troop shows only when it has soldiers and no visible troop is on the
    // crossing yet.
    for (auto& entry : m_armies) {
      if (entry.second.cross.x == army.cross.x && entry.second.cross.y == army.cross.y) entry.second.visible = false;
    }
    army.visible = true;
  } else {
    army.visible = !ThroughPosFindArmy(army.cross.x, army.cross.y) && troop->soldierNum > 0;
  }
  // A formation outside the table (also a negative one) is formation 0.
  if (troop->formationID < 0 || troop->formationID >= static_cast<int>(m_formations.size())) troop->formationID = 0;
  if (!m_formations.empty()) {
    const std::vector<std::string>& values = m_formations[static_cast<size_t>(troop->formationID)].values;
    char section[32];
    std::snprintf(section, sizeof section, "clip_%d", troop->soldierType);
    // Values come in threes: x, y and a flag that is 1 for the hero's figure. An incomplete group
    // at the end is dropped, so 7 values give 2 figures.
    for (size_t i = 0; i + 2 < values.size(); i += 3) {
      LINEUPINFO figure;
      figure.x = std::atoi(values[i].c_str());
      figure.y = std::atoi(values[i + 1].c_str());
      const bool hero = std::atoi(values[i + 2].c_str()) == 1;
      figure.sprite.reset(getSysResManager()->getSpr(1, hero ? "clip_0" : section));
      figure.soldier = std::make_unique<CSoldier>(figure.sprite.get());
      army.lineup.push_back(std::move(figure));
    }
  }
  army.figureCount = army.figures = static_cast<int>(army.lineup.size());
  m_armies.emplace(troopID, std::move(army));
}

// Places the troop and turns its lineup to the direction it faces, so figures follow a new
// direction only at the next call. With the troop at (100, 200) and a figure at (10, 20),
// direction 1 gives (120, 235) and direction 4 gives (110, 220). The fixed shift below then makes
// these (129, 241) and (119, 226).
void CArmyObj::SetBGPos(int troopID, CMyPos pos) {
  ArmyInfo* army = GetArmyInfo(troopID);
  if (!army) return;
  army->bgPos = pos;
  const int X = pos.x, Y = pos.y;
  for (LINEUPINFO& f : army->lineup) {
    CMyPos at;
    switch (army->direction) {
      case 1: at = {X + f.y, Y + army_obj::kHalf - f.x}; break;
      case 2: at = {X + army_obj::kHalf - f.y, Y + f.x}; break;
      case 3: at = {X + army_obj::kHalf - f.x, Y + f.y}; break;
      default: at = {X + f.x, Y + f.y}; break;
    }
    at.x += 9;
    at.y += 6;
    f.soldier->SetWorldPos(at);
  }
}

// Removes the troops and ends the walk and effects that refer to them. The crossings' positions
// from SetCellPos stay, so new troops can be placed without setting them again.
void CArmyObj::ClearArmy() {
  m_armies.clear();
  IActionManager::KillAction(m_moveAction);
  m_movieState = 0;
  m_bFinished = false;
  m_bMoving = false;
  m_bDying = false;
  m_path.clear();
  m_effect.DeleteAll();
  ReSetShowArmy();
}

// A negative id addresses all troops at once. The result is false when there are no troops or the
// id is unknown; the two setters below follow the same rule.
bool CArmyObj::SetArmyState(army_state state, int troopID) {
  if (m_armies.empty()) return false;
  if (troopID <= -1) {
    for (auto& entry : m_armies) entry.second.state = state;
    return true;
  }
  ArmyInfo* army = GetArmyInfo(troopID);
  if (!army) return false;
  army->state = state;
  return true;
}

bool CArmyObj::SetArmyAttribute(army_state hitKind, int troopID) {
  if (m_armies.empty()) return false;
  if (troopID <= -1) {
    for (auto& entry : m_armies) entry.second.hitKind = hitKind;
    return true;
  }
  ArmyInfo* army = GetArmyInfo(troopID);
  if (!army) return false;
  army->hitKind = hitKind;
  return true;
}

bool CArmyObj::SetArmyAttributeEx(army_attribute side, int troopID) {
  if (m_armies.empty()) return false;
  if (troopID <= -1) {
    for (auto& entry : m_armies) entry.second.side = side;
    return true;
  }
  ArmyInfo* army = GetArmyInfo(troopID);
  if (!army) return false;
  army->side = side;
  return true;
}

void CArmyObj::SelectArmy(int troopID) {
  for (auto& entry : m_armies) entry.second.selected = entry.first == troopID;
}

// Shows one hidden troop that still has soldiers at the crossing. The player's own troop wins:
// with another's, the player's and another's in turn, the middle one is chosen. If none belongs to
// the player, the last one met is taken.
void CArmyObj::SetCurPosArmyShow(int x, int y, bool redraw) {
  ArmyInfo* chosen = nullptr;
  for (auto& entry : m_armies) {
    ArmyInfo& a = entry.second;
    if (a.cross.x != x || a.cross.y != y || a.visible || a.soldiers <= 0) continue;
    if (chosen && chosen->ownerID == Vela_GLOBAL_DATA::s_CurUser.iUserID) continue;
    chosen = &a;
  }
  if (chosen) chosen->visible = true;
  if (redraw) ReSetShowArmy();
}

void CArmyObj::SetCurPosArmyVisible(int troopID, int x, int y, int visible, bool redraw) {
  for (auto& entry : m_armies) {
    ArmyInfo& a = entry.second;
    if (a.cross.x != x || a.cross.y != y) continue;
    // The other troops of the crossing are hidden even when the named one is not shown, and a
    // troop without soldiers stays hidden whatever was asked.
    a.visible = entry.first == troopID ? (visible != 0 && a.soldiers > 0) : false;
  }
  if (redraw) ReSetShowArmy();
}

bool CArmyObj::ThroughPosFindArmy(int x, int y) const {
  for (const auto& entry : m_armies) {
    const ArmyInfo& a = entry.second;
    if (a.visible && a.cross.x == x && a.cross.y == y) return true;
  }
  return false;
}

void CArmyObj::ReSetShowArmy() {
  m_drawList.clear();
  bool actorVisible = false;
  for (const auto& entry : m_armies) {
    if (!entry.second.visible) continue;
    if (entry.first == m_actorID) {
      actorVisible = true;
      continue;
    }
    m_drawList.push_back(entry.first);
  }
  // The actor is added last so that it is drawn over the other troops it passes.
  if (actorVisible) m_drawList.push_back(m_actorID);
}

// Starts one leg of the walk, from where the troop stands to the path point at m_pathIndex.
// ActionCallBack calls it again for the following points.
void CArmyObj::MoveTo(int troopID) {
  ArmyInfo* army = GetArmyInfo(troopID);
  if (!army || m_pathIndex < 0 || m_pathIndex >= static_cast<int>(m_path.size())) {
    // Nothing to walk: the walk is over.
    m_pathIndex = 0;
    m_bFinished = true;
    return;
  }
  const CMyPos point = m_path[static_cast<size_t>(m_pathIndex)];
  army->active = true;
  g_MovingArmy = troopID;
  IActionManager::KillAction(m_moveAction);
  // A leg takes kLegMs whatever its length, so a longer leg is walked faster.
  m_moveAction = get_MoveAction_2D(army->bgPos.x, army->bgPos.y, point.x, point.y, kLegMs, this, SPEED_LINEAR, false);
  getSoundCtroller()->playSound("sound/sev010.wav");
  g_bActionFinish = false;
  army->state = ARMY_MOVING;
  // Direction 3 faces smaller x, 4 larger x, 1 smaller y and 2 larger y. A difference in x decides
  // before one in y, and a leg with no distance keeps the old direction.
  if (army->bgPos.x > point.x) {
    army->direction = 3;
  } else if (army->bgPos.x < point.x) {
    army->direction = 4;
  } else if (army->bgPos.y > point.y) {
    army->direction = 1;
  } else if (army->bgPos.y < point.y) {
    army->direction = 2;
  }
}

void CArmyObj::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  // A callback from an action other than the current one must not move the troop.
  if (action != m_moveAction) return;
  if (ArmyInfo* army = GetArmyInfo(g_MovingArmy)) {
    army->state = ARMY_MOVING;
    SetBGPos(g_MovingArmy, CMyPos{pos.x, pos.y});
  }
  if (!finished) return;
  getSoundCtroller()->stopSound();
  IActionManager::KillAction(m_moveAction);
  g_bActionFinish = true;
  // A path of 3 points runs legs 0, 1 and 2; the index then reaches 3, goes back to 0 and the walk
  // is finished.
  ++m_pathIndex;
  if (m_pathIndex >= static_cast<int>(m_path.size())) {
    m_pathIndex = 0;
    m_bFinished = true;
  } else {
    MoveTo(g_MovingArmy);
  }
}

// Looks up the world position set for a crossing. On false the crossing has none and pos is left
// untouched.
bool CArmyObj::CrossPos(const step_pos& cross, CMyPos& pos) const {
  cell_pos cell;
  if (!GetCellPos(cross.x, cross.y, &cell)) return false;
  pos = CMyPos{cell.posX, cell.posY};
  return true;
}

CMyPos CArmyObj::ToScreen(CMyPos world) const {
  CMyPos screen = world;
  if (m_map) m_map->World2d2Screen(world.x, world.y, &screen.x, &screen.y);
  return screen;
}

// Starts a notice effect under the given key and places it either in the middle of the screen or
// over the square at a world position. Without a notice, a body sprite or a free effect it returns
// false and nothing is placed.
bool CArmyObj::ShowNotice(const army_notice* notice, int bodyId, int digitsId, int number, int key, CMyPos at,
                          bool centreOnScreen) {
  CMySprite* body = m_sprites.GetSpriteViaID(bodyId);
  if (!notice || !body) return false;
  if (m_effect.AddSpriteEffect(body, m_sprites.GetSpriteViaID(digitsId), notice->frames, number, key, false, false,
                               army_obj::kNoticeMs) < 0)
    return false;
  // The notice is as wide as its frames, the number's place counting its
  // digits.
  std::vector<int> digits;
  NumberSplit(number, digits);
  int cells = 0;
  // A frame of -1 stands for the number: frames 5 and -1 with a number of three digits take 1 + 3
  // = 4 cells.
  for (int f : notice->frames) cells += f == -1 ? static_cast<int>(digits.size()) : 1;
  const int width = cells * body->GetSpriteWidth();
  const int height = body->GetSpriteHeight();
  CMyPos screen;
  if (centreOnScreen) {
    ISysResManager* res = getSysResManager();
    screen = {(res->getScreenWidth() - width) / 2, (res->getScreenHeight() - height) / 2};
  } else {
    const int scale = m_map ? m_map->GetScale() : 256;
    screen = ToScreen(at);
    // Scale 256 is full size. The square's centre lies 45 in from its corner, which is 22 at scale
    // 128, and half the notice is taken off to centre it there.
    screen.x += army_obj::kHalf * scale / 256 - width / 2;
    screen.y += army_obj::kHalf * scale / 256 - height / 2;
  }
  m_effect.MoveTo(key, screen.x, screen.y, 0, 0);
  return true;
}

// Enters a state and prepares what it needs from the step. Finished is cleared for each new state,
// and the states that have nothing to play raise it again here. The others wait for the walk, an
// effect or a figure's animation to end.
void CArmyObj::SetMovieState(int state, battle_steps& step) {
  m_movieState = state;
  m_bFinished = false;
  m_actorID = step.actor.troopID;
  m_targetID = step.target.troopID;
  m_forceAttack = step.forceAttack;
  m_value3 = step.value3;
  switch (state) {
    case 1:
    case 11:
      // States 1 and 11 open the two halves of a step, so leftovers of the previous half are
      // cleared; only state 1 keeps a copy of the step.
      m_bMoving = false;
      m_bSkillPending = false;
      m_bSameRow = false;
      m_skillDir = 0;
      m_pathIndex = 0;
      if (state == 1) m_step = step;
      ReSetShowArmy();
      break;
    case 4: {
      m_pathIndex = 0;
      m_path.clear();
      for (const step_pos& cross : step.actor.path) {
        CMyPos pos;
        // Crossings without a known position are left out of the walk. If none remains, MoveTo
        // finds nothing to walk and finishes the state at once.
        if (CrossPos(cross, pos)) m_path.push_back(pos);
      }
      m_bMoving = true;
      MoveTo(m_actorID);
      break;
    }
    case 5:
    case 14:
      m_bFinished = true;
      break;
    case 6:
      m_bSkillPending = step.actor.b[0] > 0;
      break;
    case 15:
      m_bSkillPending = step.target.b[0] > 0;
      break;
    case 7:
    case 16: {
      m_effect.DeleteAll();
      // State 7 announces the actor's skill and state 16 the target's. If no notice matches, no
      // effect is started.
      ArmyInfo* army = GetArmyInfo(state == 7 ? m_actorID : m_targetID);
      const int skill = army ? army->skillEffect : -1;
      DebugMsg("skillid:%d\n", skill);
      auto it = m_skillNotices.find(skill);
      ShowNotice(it == m_skillNotices.end() ? nullptr : &it->second, kSkillNotice, kSkillDigits, 0, skill, CMyPos{},
                 true);
      break;
    }
    case 8: {
      const ArmyInfo* actor = GetArmyInfo(m_actorID);
      if (actor && !step.target.path.empty()) {
        const step_pos& t = step.target.path[0];
        // Directions count 0 for a target at larger x, 1 at larger y, 2 at smaller x and 3 at
        // smaller y. An actor at (4, 6) and a target at (9, 6) share a row, giving 0. Off both
        // lines the earlier values stay.
        if (actor->cross.y == t.y) {
          m_bSameRow = true;
          m_skillDir = actor->cross.x < t.x ? 0 : 2;
        } else if (actor->cross.x == t.x) {
          m_bSameRow = false;
          m_skillDir = actor->cross.y < t.y ? 1 : 3;
        }
      }
      break;
    }
    case 10:
    case 19: {
      m_effect.DeleteAll();
      m_bDying = false;
      std::vector<int> troops;
      if (state == 10) {
        troops.push_back(m_targetID);
        for (const steps_v4& loss : step.losses) troops.push_back(loss.troopID);
      } else {
        troops.push_back(m_actorID);
      }
      auto it = m_lossNotices.find(army_obj::kLossNoticeId);
      const army_notice* notice = it == m_lossNotices.end() ? nullptr : &it->second;
      for (int id : troops) {
        if (const ArmyInfo* army = GetArmyInfo(id)) {
          // The troop id serves as the key, so several troops can show their losses together. The
          // change is only displayed here; Process applies it once the notices have ended.
          ShowNotice(notice, kLossNotice, kLossDigits, army->change, id, army->bgPos, false);
        }
      }
      break;
    }
    case 12:
      if (!step.target.path.empty()) CrossPos(step.target.path[0], m_buildPos);
      break;
    case 13: {
      int id = 10013;
      if (!step.target.path.empty()) {
        const step_pos& t = step.target.path[0];
        if (t.x == 4 && t.y == 4) id = 10014;
        if (t.x == 4 && t.y == 14) id = 10015;
        if (t.x == 14 && t.y == 14) id = 10016;
      }
      auto it = m_lossNotices.find(id);
      // The notice stands at m_buildPos, which state 12 sets, so state 12 has to come first.
      ShowNotice(it == m_lossNotices.end() ? nullptr : &it->second, kLossNotice, kLossDigits, step.target.b[2], id,
                 m_buildPos, false);
      break;
    }
    default:
      break;
  }
}

void CArmyObj::SetMovieState(int state, bool finished) {
  // A report for a state that has already been left is ignored, so it cannot end the current one.
  if (state == m_movieState) m_bFinished = finished;
}

// False means that another state is playing, and finished is then not written.
bool CArmyObj::IsMovieStateFinish(int state, bool& finished) const {
  if (state != m_movieState) return false;
  finished = m_bFinished;
  return true;
}

// A crossing known already is moved instead of added, which keeps one entry for each and lets
// GetCellPos stop at the first match.
void CArmyObj::SetCellPos(int x, int y, CMyPos pos) {
  for (cell_pos& cell : m_cells) {
    if (cell.x == x && cell.y == y) {
      cell.posX = pos.x;
      cell.posY = pos.y;
      return;
    }
  }
  m_cells.push_back({x, y, pos.x, pos.y});
}

bool CArmyObj::GetCellPos(int x, int y, cell_pos* cell) const {
  for (const cell_pos& c : m_cells) {
    if (c.x == x && c.y == y) {
      if (cell) *cell = c;
      return true;
    }
  }
  return false;
}

// Does not block: it adds up the time between calls and is true once ms has gathered. Calls 20 ms
// apart with ms 50 count 20, 40 and 60, so the third is true and the count restarts at 0. Unsigned
// subtraction stays right when the clock wraps. The count is shared by all troops.
bool CArmyObj::Sleep(unsigned long ms) {
  const uint32_t now = TimeGetTime();
  m_dtCount += now - m_lastTick;
  m_lastTick = now;
  if (m_dtCount < ms) return false;
  m_dtCount = 0;
  return true;
}

void CArmyObj::ApplyLosses() {
  for (auto& entry : m_armies) {
    ArmyInfo& a = entry.second;
    if (a.change == 0) continue;
    const bool loss = a.change < 0;
    // A loss larger than the troop leaves none, never a negative count.
    a.soldiers = std::max(0, a.soldiers + a.change);
    // Cleared so that the same change is not counted again on a later pass.
    a.change = 0;
    // A troop that has just lost its last soldier keeps its figures for now; m_bDying makes
    // Process wait while ShowTroop removes them.
    if (loss && a.soldiers == 0 && a.figures > 0) {
      m_bDying = true;
      a.active = false;
      getSoundCtroller()->playSound("sound/sed000b.wav");
    }
  }
}

void CArmyObj::Process() {
  if (!m_map || m_bFinished) return;
  switch (m_movieState) {
    case 7:
    case 13:
    case 16:
      if (m_effect.IsFinish()) m_bFinished = true;
      break;
    case 10:
    case 19: {
      if (!m_effect.IsFinish()) break;
      // Runs after the notices have ended, so the counts drop only once the player has seen the
      // losses. While figures are dying it is not run again.
      if (!m_bDying) ApplyLosses();
      if (!m_bDying) {
        m_bFinished = true;
        break;
      }
      bool stillDying = false;
      for (auto& entry : m_armies) {
        ArmyInfo& a = entry.second;
        // Hidden troops are not waited for, because their figures are not drawn and so would not
        // count down.
        if (a.soldiers > 0 || !a.visible) continue;
        if (a.figures > 0) {
          stillDying = true;
          continue;
        }
        // Its last figure is gone: the next troop of its crossing shows.
        a.visible = false;
        // No redraw is asked for here; the list is rebuilt once below, when all dying troops are
        // gone.
        SetCurPosArmyShow(a.cross.x, a.cross.y, false);
      }
      if (!stillDying) {
        m_bDying = false;
        m_bFinished = true;
        ReSetShowArmy();
      }
      break;
    }
    default:
      break;
  }
}

// Plays a skill over the troop and over each cell it reaches, and finishes the state when the
// animation ends. It is called on each drawing, so skillEffect must stay set until then; clearing
// it is what stops the skill.
void CArmyObj::ShowSkill(int troopID, ArmyInfo& army, const CMyPos& screen, int scale) {
  auto effect = m_effects.find(army.skillEffect);
  CMySprite* sprite = m_sprites.GetSpriteViaID(army.skillEffect);
  // Ending here keeps the state from waiting for an animation that cannot be played.
  if (effect == m_effects.end() || !sprite) {
    army.skillEffect = -1;
    m_bFinished = true;
    return;
  }
  const army_effect& e = effect->second;
  const float seconds = e.aniTime > 0.0f ? e.aniTime : 2.0f;
  // The rate spreads the frames over the skill's time: 20 frames with no aniTime take the default
  // 2 seconds, so 10 frames a second.
  sprite->SetFrameRate(static_cast<int>(static_cast<float>(e.frame) / seconds));
  CMySize size;
  size.width = sprite->GetSpriteWidth() * scale / 256;
  size.height = sprite->GetSpriteHeight() * scale / 256;
  tagPOINT at = {screen.x, screen.y};
  const bool ended = sprite->Play(&at, &size, true);
  if (!ended) {
    // The same frame on every cell the skill reaches, turned by its
    // direction.
    for (const CMyPos& c : e.cells) {
      CMyPos offset = c;
      if (e.direction == 1 && m_bSameRow) {
        offset = c;
      } else if (e.direction == 2) {
        // Quarter turns, picked by m_skillDir: the cell (2, 1) becomes (2, 1), (-1, 2), (-2, -1)
        // or (1, -2). The cells in the table are thus laid out for a target at larger x.
        const CMyPos turns[4] = {{c.x, c.y}, {-c.y, c.x}, {-c.x, -c.y}, {c.y, -c.x}};
        offset = turns[m_skillDir & 3];
      } else {
        // Across rows, or for the other direction kinds, x and y change places: (2, 1) becomes (1,
        // 2).
        offset = {c.y, c.x};
      }
      CMyPos cellPos;
      // Cells that fall on crossings without a position, such as those past the field's edge, are
      // skipped.
      if (!CrossPos(step_pos{army.cross.x + offset.x, army.cross.y + offset.y}, cellPos)) continue;
      const CMyPos s = ToScreen(cellPos);
      tagPOINT p = {s.x, s.y};
      sprite->Draw(sprite->GetCurrentFrame(), &p, &size, false);
    }
    return;
  }
  (void)troopID;
  army.skillEffect = -1;
  army.state = ARMY_IDLE;
  m_bFinished = true;
}

// Draws one troop with its figures, effects, marker and count, and also moves the fight on:
// animations that end here finish the current state. A troop that is not in the draw list
// therefore cannot finish a state this way.
void CArmyObj::ShowTroop(int troopID, ArmyInfo& army) {
  const int scale = m_map->GetScale();
  const CMyPos screen = ToScreen(army.bgPos);
  const bool isActor = troopID == m_actorID;
  const bool isTarget = troopID == m_targetID;
  if (!m_bFollow) {
    // Without following there is no view movement to wait for, so the opening states end as soon
    // as the troop concerned is drawn.
    if ((m_movieState == 1 && isActor) || (m_movieState == 11 && isTarget)) m_bFinished = true;
  } else if (m_bMoving && isActor) {
    // The view position is the map point shown at the view's origin, the
    // screen's centre.
    m_map->SetViewPos(CMyPos{army.bgPos.x + army_obj::kHalf, army.bgPos.y + army_obj::kHalf}, false, true, false);
    // Cleared only after the view was set for the last point, so the view ends up centred on the
    // troop's final place.
    if (m_movieState == 4 && m_bFinished) m_bMoving = false;
  }

  for (LINEUPINFO& figure : army.lineup) {
    // Figures are taken away from the end of the lineup, so the first army.figures of them are the
    // ones still drawn.
    if (static_cast<int>(&figure - army.lineup.data()) >= army.figures) break;
    const bool attackOnce = army.state == ARMY_ATTACKING && (m_movieState == 6 || m_movieState == 15);
    const bool hitOnce = army.state == ARMY_HIT && (m_movieState == 9 || m_movieState == 18);
    if (attackOnce || hitOnce) {
      // The first figure to end its attack or hit sets the troop idle. The tests are made anew for
      // each figure, so those after it in this pass already show the idle state.
      if (figure.soldier->Show(army.state, army.direction, 5)) {
        army.state = ARMY_IDLE;
        m_bFinished = true;
      }
    } else {
      figure.soldier->Show(army.state, army.direction, 10);
    }
  }
  // Sleep comes last in the test, so only a dying troop with figures left uses up the shared time.
  // About one figure goes every 50 ms, across all dying troops together.
  if (army.soldiers <= 0 && army.figures > 0 && Sleep(50)) --army.figures;

  // The cast effect over the troop that casts or counters with a skill.
  const bool casting = m_bSkillPending && ((isActor && m_movieState >= 6 && m_movieState <= 8) ||
                                           (isTarget && m_movieState >= 15 && m_movieState <= 17));
  if (casting) {
    // LoadSprites has no entry of its own for kCastEffect; it exists only if the effect table has
    // a row with that id and frames. Without it the cast counts as done.
    if (CMySprite* cast = m_sprites.GetSpriteViaID(kCastEffect)) {
      CMySize size;
      size.width = std::max(cast->GetSpriteWidth(), kSquare) * scale / 256;
      size.height = std::max(cast->GetSpriteHeight(), kSquare) * scale / 256;
      cast->SetFrameRate(10);
      tagPOINT at = {screen.x, screen.y};
      if (cast->Play(&at, &size, true)) {
        army.action = -1;
        m_bSkillPending = false;
      }
    } else {
      army.action = -1;
      m_bSkillPending = false;
    }
  }

  // In state 8 the skill plays over the target, and in state 17, the counter, over the actor. The
  // skill is read from the troop it plays on, not from the one that casts it.
  if ((isTarget && m_movieState == 8 && army.skillEffect >= 1) ||
      (isActor && m_movieState == 17 && army.skillEffect > 0)) {
    ShowSkill(troopID, army, screen, scale);
  } else if (isTarget && m_movieState == 17 && army.skillEffect > 0) {
    // The counter skill plays on the actor; the target only lets it go.
    army.skillEffect = -1;
  }

  if (isActor || army.selected) {
    if (CMySprite* marker = m_sprites.GetSpriteViaID(kSideMarker)) {
      CMySize size;
      size.width = marker->GetSpriteWidth() * scale / 256;
      size.height = marker->GetSpriteHeight() * scale / 256;
      tagPOINT at = {screen.x, screen.y};
      // The marker has 3 frames, 0 to 2, for side values 1 to 3.
      marker->Draw(static_cast<int>(army.side) - 1, &at, &size, false);
    }
  }

  char number[16];
  std::snprintf(number, sizeof number, "%d", army.soldiers);
  const K5_SIZE extent = CMyBitmap::CalcuTextExtent(number, army_obj::kNumberFont, army_obj::kNumberFontSize,
                                                    nullptr, 0);
  // The count's lower right corner stays 83 in from the troop's corner at full scale, or 41 at
  // scale 128, so longer numbers grow to the left.
  const int edge = 83 * scale / 256;
  const K5_POS at = {screen.x + edge - extent.width, screen.y + edge - extent.height};
  m_countBoxes.push_back({at.x, at.y, at.x + extent.width, at.y + extent.height});
  // The count is a figure the player reads: what is drawn over the field
  // after it keeps clear of it.
  DrawProbe_Layer("troop counts", this);
  CMyBitmap::ShowStringEx(at.x, at.y,
                          army.side == ARMY_DEFENDER ? army_obj::kDefenderNumberColour : army_obj::kNumberColour,
                          number, army_obj::kNumberFont, army_obj::kNumberFontSize, true, 0, 0, K5_POS{0, 0});
  DrawProbe_Layer("troop counts end", this);
}

// Draws the field's troops in list order, then the building hit and the notices. The count boxes
// are rebuilt on each call, so they describe the last drawing only.
void CArmyObj::Show() {
  m_countBoxes.clear();
  if (!m_map) return;
  const std::vector<int> order = m_drawList;  // a troop's end may rebuild it
  for (int troopID : order) {
    ArmyInfo* army = GetArmyInfo(troopID);
    if (!army || army->figures <= 0) continue;
    ShowTroop(troopID, *army);
  }
  if (m_movieState == 12 && !m_bFinished) {
    CMySprite* hit = m_sprites.GetSpriteViaID(kBuildingHit);
    if (hit) {
      const int scale = m_map->GetScale();
      CMySize size;
      size.width = std::max(hit->GetSpriteWidth(), kSquare) * scale / 256;
      size.height = std::max(hit->GetSpriteHeight(), kSquare) * scale / 256;
      hit->SetFrameRate(10);
      const CMyPos s = ToScreen(m_buildPos);
      tagPOINT at = {s.x, s.y};
      if (hit->Play(&at, &size, true)) m_bFinished = true;
    } else {
      // Without the sprite the state ends at once, as nothing would finish it otherwise.
      m_bFinished = true;
    }
  }
  // Runs after the troops and on each drawing; Process sees the notices as finished only once this
  // has carried them to their end.
  m_effect.Process();
}
