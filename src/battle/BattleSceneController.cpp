/*
 * Runs the battle scene between the server, the global battle record, the dialogs and the grid.
 * SetParam stores the city and the mode and sends the request; newNetPackage takes the reply,
 * empties the record through ClearJsonData, fills it through LoadJsonData and its parse helpers,
 * then hands it to the grid. That order matters, because steps, nations and entrances are appended
 * to lists that must be empty. m_bBattleMode decides which dialogs are shown and whether a 902
 * reply is accepted, and m_bRecordLoaded marks a record the grid has not been given yet.
 */
#include "battle/BattleSceneController.h"

#include <cstdlib>
#include <utility>

#include "battle/CrossObj.h"
#include "battle/DlgBattlefieldInfo.h"
#include "core/GameMapObj.h"
#include "core/GameRecords.h"
#include "core/INetDataCenter.h"
#include "core/SysResManager.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "core/Utf8Convert.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "hud/DlgSysLogin.h"
#include "platform/JsonGet.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

int g_BattleTopDlg = 0;

namespace battle_scene_controller {

namespace as = jsonget::as;

// The two layouts of a step's target and losses, by the login's game
// version.
constexpr int kLayoutPlain = 100;
constexpr int kLayoutShifted = 130;
constexpr int kTroopFields = 28;

// atoi's reading of a path number, held within the 32-bit range.
int PathNumber(const std::string& text) { return as::Int(Json::Value(text)); }

// A value that is not an integer leaves the field as it was, so the defaults of a fresh record
// stand where a reply gives nothing usable.
void TakeInt(const Json::Value& v, int& field) {
  if (as::IsInt(v)) field = as::Int(v);
}

// A reply's UTF-8 text into a wide field of kNameChars, cut to fit with its
// terminating zero.
void TakeName(const Json::Value& v, wchar_t (&field)[bf_troops::kNameChars]) {
  if (!v.isString()) return;
  const std::string text = v.asString();
  wchar_t* wide = ConvertUtf8ToUnicode(text.c_str());
  // A failed conversion leaves the old name in place; from here on the buffer belongs to this
  // function and is freed at its end.
  if (!wide) return;
  int n = 0;
  for (; n < bf_troops::kNameChars - 1 && wide[n]; ++n) field[n] = wide[n];
  field[n] = L'\0';
  std::free(wide);
}

// Elements first .. first + count - 1 of an array into fields, each when it
// is an integer.
void TakeInts(const Json::Value& array, unsigned first, int* fields, int count) {
  for (int i = 0; i < count; ++i) TakeInt(jsonget::Element(array, first + static_cast<unsigned>(i)), fields[i]);
}

void TakePath(const Json::Value& v, std::vector<step_pos>& path) {
  if (v.isString()) CBattleSceneController::ParseStepPath(v.asString(), path);
}

// [troopID, [a0, a1, a2], path, b0 .. b4]
void ReadActor(const Json::Value& sub, steps_v2& actor) {
  TakeInt(jsonget::Element(sub, 0), actor.troopID);
  TakeInts(jsonget::Element(sub, 1), 0, actor.a, 3);
  TakePath(jsonget::Element(sub, 2), actor.path);
  // Elements 3 to 7 become b[0] to b[4]. Element 5, so b[2], is the change that CCrossObj adds to
  // the actor's soldiers.
  TakeInts(sub, 3, actor.b, 5);
}

// [troopID, value, path, b0 .. b4], from element `skip` on.
void ReadTarget(const Json::Value& sub, unsigned skip, steps_v3& target) {
  TakeInt(jsonget::Element(sub, skip), target.troopID);
  TakeInt(jsonget::Element(sub, skip + 1), target.value);
  TakePath(jsonget::Element(sub, skip + 2), target.path);
  TakeInts(sub, skip + 3, target.b, 5);
}

// [troopID, change, int, int], from element `skip` on.
steps_v4 ReadLoss(const Json::Value& sub, unsigned skip) {
  steps_v4 loss;
  TakeInt(jsonget::Element(sub, skip), loss.troopID);
  TakeInt(jsonget::Element(sub, skip + 1), loss.change);
  TakeInts(sub, skip + 2, loss.kept, 2);
  return loss;
}

// Sub-arrays are told apart by their position alone. With layout 100, five of them give the head,
// the actor, the target and two losses; with layout 130 the same five give the head, the actor,
// one ignored, the target and one loss. Under another layout number only the head and the actor
// are read.
battle_steps ReadStep(const Json::Value& element) {
  battle_steps step;
  const int layout = g_GameVersion;
  for (Json::ArrayIndex i = 0; i < element.size(); ++i) {
    const Json::Value& sub = element[i];
    // A sub-array of the wrong kind is passed over but still counts as a position, so the ones
    // after it keep their meaning.
    if (!sub.isArray()) continue;
    if (i == 0) {
      TakeInt(jsonget::Element(sub, 0), step.stepID);
      const Json::Value& duration = jsonget::Element(sub, 1);
      if (!duration.isNull()) step.duration = as::Double(duration);
      TakeInt(jsonget::Element(sub, 2), step.forceAttack);
      TakeInt(jsonget::Element(sub, 3), step.value3);
    } else if (i == 1) {
      ReadActor(sub, step.actor);
    } else if (layout == kLayoutPlain) {
      if (i == 2) {
        ReadTarget(sub, 0, step.target);
      } else {
        step.losses.push_back(ReadLoss(sub, 0));
      }
    } else if (layout == kLayoutShifted) {
      // Sub-array 2 means nothing here; the later ones lead with a value
      // that is skipped.
      if (i == 3) {
        ReadTarget(sub, 1, step.target);
      } else if (i > 3) {
        step.losses.push_back(ReadLoss(sub, 1));
      }
    }
  }
  return step;
}

bf_troops ReadTroop(const Json::Value& element) {
  bf_troops t;
  // The index in this table is the index in the reply's array, so an entry must not be moved. The
  // null places are elements of another kind: 4, 5 and 8 are names, 17 is the list of buffs and 27
  // is a fraction, each read on its own below.
  int* const ints[kTroopFields] = {
      &t.heroID,   &t.troopID,  &t.nationID, &t.ownerID,     nullptr,     nullptr,      &t.faceID,
      &t.value7,   nullptr,     &t.level,    &t.attrs[0],    &t.attrs[1], &t.attrs[2],  &t.attrs[3],
      &t.attrs[4], &t.attrs[5], &t.value16,  nullptr,        &t.res[0],   &t.res[1],    &t.res[2],
      &t.res[3],   &t.soldierType, &t.soldierNum, &t.formationID, &t.crossX, &t.crossY, nullptr};
  for (unsigned i = 0; i < static_cast<unsigned>(kTroopFields); ++i) {
    if (ints[i]) TakeInt(jsonget::Element(element, i), *ints[i]);
  }
  TakeName(jsonget::Element(element, 4), t.heroName);
  TakeName(jsonget::Element(element, 5), t.playerName);
  TakeName(jsonget::Element(element, 8), t.corpsName);
  const Json::Value& buffs = jsonget::Element(element, 17);
  if (buffs.isArray()) {
    for (const Json::Value& buff : buffs) {
      if (as::IsInt(buff)) t.buffIDs.push_back(as::Int(buff));
    }
  }
  const Json::Value& carry = jsonget::Element(element, 27);
  if (!carry.isNull()) t.carryFactor = as::Double(carry);
  return t;
}

}  // namespace battle_scene_controller

CBattleSceneController::CBattleSceneController() {
  DebugMsg("message:CBattleSceneController::CBattleSceneController()");
  initScene(SCENE_BATTLE, false);
  // The record is global and outlives a controller, so a new scene must empty it or it would start
  // with the last battle's data.
  Vela_GLOBAL_DATA::m_battleJson = battle_json();
}

CBattleSceneController::~CBattleSceneController() {
  // The map's removal deletes the grid: once, here.
  if (m_crossObj && m_pMap) m_pMap->DelInteractiveObj(m_crossObj);
  m_crossObj = nullptr;
}

// Returns 0 while there is no map, since the grid is built on it. The grid is made once; a second
// call only resets the dialogs, the scale and the view.
int CBattleSceneController::DoLoad() {
  if (!m_pMap) return 0;
  DebugMsg("message:CBattleSceneController::DoLoad()");
  PopupDialog();
  m_loadTime = TimeGetTime();
  if (!m_crossObj) {
    m_crossObj = new CCrossObj(m_pMap.get());
    m_pMap->AddInteractiveObj(m_crossObj);
    // SetParam may have run before the grid existed and could then only store the ids, so they are
    // passed on here.
    m_crossObj->SetMapID(m_mapID);
    m_crossObj->SetCityID(m_cityID);
  }
  m_pMap->SetScaleRange(128, 256);
  // The grid multiplies its sizes by scale / 256: 256 is full size, and the smaller screens start
  // at half size.
  m_pMap->SetScale(getSysResManager()->getScreenWidth() == 1024 ? 256 : 128);
  m_pMap->SetViewPos(CMyPos{1024, 1024}, false, true, false);
  return 1;
}

// Coming back to a loaded scene restores the same view and dialogs that DoLoad sets up the first
// time.
void CBattleSceneController::setActive() {
  CBaseSceneController::setActive();
  if (IGameMapObj* map = GetGameMapObj()) {
    map->SetViewPos(CMyPos{1024, 1024}, false, true, false);
    PopupDialog();
  }
}

void CBattleSceneController::LeaveActive() {
  CBaseSceneController::LeaveActive();
  if (m_crossObj) m_crossObj->LeaveActive();
  // Without this the next battle's dialog list would still hold kDlgSuppress.
  m_bSuppress = false;
  m_battleType = 0;
}

int CBattleSceneController::Process(TOUCH_EVENT_INFO* ev) {
  if (!m_pMap) {
    // The first call loads the scene (map, grid, dialogs).
    CBaseSceneController::Process(ev);
    return 1;
  }
  // The grid sees the touch first. It returns false when a troop is being dragged, and the base
  // controller then does not act on the same touch.
  if (!m_crossObj || m_crossObj->Process(ev)) CBaseSceneController::Process(ev);
  return 1;
}

void CBattleSceneController::SendBattlefieldRequest() {
  if (CRVLog::Format(R"({"cityID":%d,"hasTroopInfo":1})", m_cityID)) getNetDataCenter()->SendOP(901, CRVLog::tmpBuffer());
}

int CBattleSceneController::SetParam(int code, void* param) {
  // For codes 0 to 2 the pointer itself carries a number; for code 3 it is a real address and this
  // value is not used.
  const int value = static_cast<int>(reinterpret_cast<intptr_t>(param));
  switch (code) {
    case 0: {
      if (value == -1) {
        m_mapID = 0;
        m_bBattleMode = true;
        PopupDialog();
      } else {
        const CITY_ITEM* city = CITY_ITEM::getCityItemById(value);
        // An unknown city ends the call before the map, the city id or the grid is touched. For a
        // known one, a table type of 6 gives map 7.
        if (!city) return 1;
        // The table keeps the city list's type less one.
        m_mapID = city->iType + 1;
      }
      m_cityID = value;
      if (m_crossObj) {
        m_crossObj->SetMapID(m_mapID);
        m_crossObj->SetCityID(value);
      }
      return 1;
    }
    case 1:
      m_bBattleMode = false;
      // The mode must be set before PopupDialog, which chooses the list by it, and the city before
      // the request, which sends m_cityID.
      m_cityID = value;
      PopupDialog();
      SendBattlefieldRequest();
      return 1;
    case 2:
      m_bBattleMode = true;
      m_cityID = value;
      PopupDialog();
      if (CRVLog::Format(R"({"id":0,"cityID":%d,"round":0,"step":0,"type":0,"arrangMode":0})", value))
        getNetDataCenter()->SendOP(1001, CRVLog::tmpBuffer());
      return 1;
    case 3: {
      if (!param) return 1;
      // The caller must pass at least two integers: the suppress dialog gets the whole pair, the
      // exit dialog the second number.
      const int* pair = static_cast<const int*>(param);
      m_bBattleMode = true;
      m_mapID = 1;
      if (m_crossObj) m_crossObj->SetMapID(m_mapID);
      IUI* ui = GetUI();
      ui->SetParam(ui->CreateDialog(kDlgSuppress, 0), 0, param);
      ui->SetParam(ui->CreateDialog(kDlgExit, 0), 0, reinterpret_cast<void*>(static_cast<intptr_t>(pair[1])));
      // Set before PopupDialog, because SceneDialogs adds the suppress dialog only when this flag
      // is on.
      m_bSuppress = true;
      PopupDialog();
      return 1;
    }
    default:
      return CBaseSceneController::SetParam(code, param);
  }
}

// CreateDialog is called again here for dialogs that may already exist, and one returned handle is
// compared with headerHandle, so this relies on it giving back the handle of an existing dialog.
// When the header's rectangle cannot be had, y stays 0 and both dialogs go to the top of the
// screen.
void CBattleSceneController::PlaceTopDialogs(int headerHandle) {
  IUI* ui = GetUI();
  ISysResManager* res = getSysResManager();
  // Below the header on every screen: on the large one too the header bar
  // reaches over the panel's place, and the panel goes behind it when it
  // folds.
  int y = 0;
  UITypes::RECT rect{};
  if (ui->GetClientRect(headerHandle, rect)) y = rect.bottom;
  int exitAt[2] = {0, y};
  ui->SetParam(ui->CreateDialog(kDlgExit, 0), 3, exitAt);
  const int info = ui->CreateDialog(kDlgInfo, 0);
  int width = 0;
  if (ui->GetClientRect(info, rect)) width = rect.right - rect.left;
  // The panel ends at the right edge: on a 1024 pixel screen a panel 480 wide starts at 544.
  int infoAt[2] = {res->getScreenWidth() - width, y};
  // Below the expanded header the open panel would reach down over the
  // middle of the field, where the followed troop stands: it comes folded.
  const bool expanded = headerHandle != ui->CreateDialog(kDlgHeadCollapsed, 0);
  ui->SetParam(info, expanded ? CDlgBattlefieldInfo1::kCodePlaceFolded : CDlgBattlefieldInfo1::kCodePlace, infoAt);
}

std::vector<int> CBattleSceneController::SceneDialogs() const {
  std::vector<int> list = {kDlgChat, kDlgChatView, kDlgChatPop, kDlgChatPop, kDlgMainMenu};
  if (m_bBattleMode) {
    list.push_back(kDlgHeadCollapsed);
    list.push_back(kDlgExit);
    list.push_back(kDlgInfo);
    if (m_bSuppress) list.push_back(kDlgSuppress);
  } else {
    list.push_back(kDlgCityTop);
    list.push_back(kDlgSceneChange);
    list.push_back(kDlgResources);
    list.push_back(kDlgTroopPanel);
  }
  return list;
}

void CBattleSceneController::PopupDialog() {
  IUI* ui = GetUI();
  if (m_bBattleMode) {
    // CCrossObj sends the fighting troops and the share of soldiers to this handle and skips those
    // calls while it is 0, so it has to be set whenever a battle is shown.
    g_BattleTopDlg = ui->CreateDialog(kDlgHeadCollapsed, 0);
    ui->SetShow(ui->CreateDialog(kDlgTroopPanel, 0), false, false);
  } else {
    g_BattleTopDlg = 0;
  }
  std::vector<int> list = SceneDialogs();
  ui->initSceneDialog(list);
  PlaceTopDialogs(ui->CreateDialog(kDlgHeadCollapsed, 0));
}

// The type is saved first because the reset below wipes it, and a 1002 reply takes it back from
// m_battleType in LoadJsonData.
void CBattleSceneController::ClearJsonData(bool emptyTroops) {
  battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  m_battleType = record.type;
  std::vector<bf_troops> troops;
  // The troops are swapped out and back in around the reset, so a reply with a status other than 0
  // keeps the troops already known without copying them.
  if (!emptyTroops) troops.swap(record.field.troops);
  record = battle_json();
  record.field.troops.swap(troops);
}

void CBattleSceneController::ParseStepPath(const std::string& text, std::vector<step_pos>& path) {
  std::vector<std::string> pieces;
  CTString(text.c_str()).SplitChar(pieces, '/');
  for (const std::string& piece : pieces) {
    std::vector<std::string> parts;
    CTString(piece.c_str()).SplitChar(parts, '_');
    // Text such as "3_4/5/6_7_8" yields only the crossing 3, 4. The results are added to the end
    // of path, which is not emptied here.
    if (parts.size() != 2) continue;
    path.push_back({battle_scene_controller::PathNumber(parts[0]), battle_scene_controller::PathNumber(parts[1])});
  }
}

// The nations and entrances are appended, so the record must have been reset by ClearJsonData.
// Keys that are absent or of the wrong kind leave the reset values.
void CBattleSceneController::ReadBattlefield(const Json::Value& from) {
  using battle_scene_controller::TakeInt;
  battle_field& field = Vela_GLOBAL_DATA::m_battleJson.field;
  TakeInt(jsonget::Member(from, "cityID"), field.cityID);
  TakeInt(jsonget::Member(from, "mapID"), field.mapID);
  TakeInt(jsonget::Member(from, "viewDroit"), field.viewDroit);
  TakeInt(jsonget::Member(from, "isManager"), field.isManager);
  TakeInt(jsonget::Member(from, "troopGranary"), field.troopGranary);
  const Json::Value& nations = jsonget::Member(from, "defendNations");
  if (nations.isArray()) {
    for (const Json::Value& nation : nations) {
      if (jsonget::as::IsInt(nation)) field.defendNations.push_back(jsonget::as::Int(nation));
    }
  }
  const Json::Value& entrances = jsonget::Member(from, "entrances");
  if (entrances.isArray()) {
    for (const Json::Value& entrance : entrances) {
      // An entrance that is no object names no crossing: it is skipped.
      if (!entrance.isObject()) continue;
      battle_entrance e;
      TakeInt(jsonget::Member(entrance, "x"), e.x);
      TakeInt(jsonget::Member(entrance, "y"), e.y);
      TakeInt(jsonget::Member(entrance, "cityID"), e.cityID);
      // Nor does one off the field.
      if (e.x < 0 || e.x >= CCrossObj::kCrossings || e.y < 0 || e.y >= CCrossObj::kCrossings) continue;
      field.entrances.push_back(e);
    }
  }
  const Json::Value& hp = jsonget::Member(from, "HP");
  if (hp.isObject()) {
    TakeInt(jsonget::Member(hp, "inn"), field.innHP);
    TakeInt(jsonget::Member(hp, "market"), field.marketHP);
    TakeInt(jsonget::Member(hp, "tower"), field.towerHP);
    TakeInt(jsonget::Member(hp, "wall"), field.wallHP);
  }
}

int CBattleSceneController::LoadJsonData(void* reply, bool logMarkers) {
  namespace as = jsonget::as;
  using battle_scene_controller::TakeInt;
  if (!reply) return 0;
  const Json::Value& r = *static_cast<const Json::Value*>(reply);
  if (jsonget::Member(r, "op").isNull()) return 0;
  if (logMarkers) {
    DebugMsg("start battle-----------------------");
    DebugMsg("End data-----------------------");
  }
  battle_json& record = Vela_GLOBAL_DATA::m_battleJson;
  TakeInt(jsonget::Member(r, "op"), record.op);
  TakeInt(jsonget::Member(r, "id"), record.id);
  TakeInt(jsonget::Member(r, "status"), record.status);
  // A 1002 reply starts with the type of the record it replaces. A reply with status 0 that brings
  // its own type overwrites it just below, while a waiting reply keeps the old one.
  if (record.op == 1002) record.type = m_battleType;
  if (record.status == 0) {
    const Json::Value& type = jsonget::Member(r, "type");
    // The type is accepted as text or as a number.
    if (type.isString() || as::IsInt(type)) record.type = as::Int(type);
  }
  TakeInt(jsonget::Member(r, "round"), record.round);
  TakeInt(jsonget::Member(r, "stepNum"), record.stepNum);
  // The three times are moved by the same number of seconds, since the grid compares them with
  // each other and with the world clock. With a zone of 3600, a time of 1000 is stored as 4600.
  const double zone = WORLD_TIME::s_ZoneSec;
  const std::pair<const char*, double*> times[] = {
      {"stime", &record.stime}, {"etime", &record.etime}, {"now", &record.now}};
  for (const auto& t : times) {
    const Json::Value& v = jsonget::Member(r, t.first);
    if (!v.isNull()) *t.second = as::Double(v) + zone;
  }

  switch (record.op) {
    case 902:
      ReadBattlefield(r);
      ParseTroops(jsonget::Member(r, "troops"));
      getSoundCtroller()->playMusic("sound/902.mp3");
      m_bRecordLoaded = true;
      return 1;
    case 1002:
    case 10042: {
      m_bBattleMode = true;
      const Json::Value& field = jsonget::Member(r, "battlefield");
      // Without a battlefield object the steps are not read and m_bRecordLoaded is not set, so
      // this reply does not reach the grid by itself.
      if (!field.isObject()) return 1;
      ReadBattlefield(field);
      // With another status the troops that ClearJsonData kept stay in the record.
      if (as::Int(field, "status") == 0) ParseTroops(jsonget::Member(field, "troops"));
      ParseSteps(jsonget::Member(r, "steps"));
      getSoundCtroller()->playSound("sound/warstart.wav");
      getSoundCtroller()->playMusic("sound/war.mp3");
      m_bRecordLoaded = true;
      return 1;
    }
    case 1020: {
      // The tower's war id goes into the request as it came, so it must be
      // a plain number.
      const std::string warId = as::Text(r, "warID");
      if (CRVLog::IsDecimalId(warId, "tower war id") &&
          CRVLog::Format(R"({"id":%s,"cityID":0,"round":1,"step":0,"type":1,"arrangMode":1})", warId.c_str()))
        getNetDataCenter()->SendOP(1001, CRVLog::tmpBuffer());
      return 1;
    }
    default:
      return 1;
  }
}

int CBattleSceneController::newNetPackage(void* reply) {
  CBaseSceneController::newNetPackage(reply);
  if (!reply) return 1;
  const Json::Value& r = *static_cast<const Json::Value*>(reply);
  if (jsonget::Member(r, "op").isNull()) return 1;
  const int op = jsonget::Int(r, "op");
  IUI* ui = GetUI();
  // Op 104 answers an earlier request, whose number is in c_op. A move (907) that comes back with
  // ret 1 is taken back on the grid, which had already shown it.
  if (op == 104) {
    const int ret = jsonget::Int(r, "ret");
    const int cop = jsonget::Int(r, "c_op");
    if (ret == 1 && cop == 907 && m_crossObj) m_crossObj->UnDoMove();
    // A troop rewoven or resupplied shows on the city's battlefield at once;
    // in a battle the next round's record brings it.
    if (ret == 0 && (cop == 407 || cop == 905) && !m_bBattleMode) SendBattlefieldRequest();
  } else if ((op == 902 && !m_bBattleMode) || op == 1002 || op == 10042) {
    // A city's battlefield (902) is not the battle shown: it would take the
    // battle's steps away and name another field.
    ClearJsonData(jsonget::Int(r, "status") == 0);
    LoadJsonData(reply, true);
    const int panel = ui->CreateDialog(kDlgTroopPanel, 0);
    // The two dialogs are called only after the load, when the record is complete.
    ui->SetParam(panel, 0, nullptr);
    ui->SetParam(ui->CreateDialog(kDlgInfo, 0), 0, nullptr);
    ui->SetParam(panel, 4, m_crossObj);
  }
  // While there is no grid the flag stays set, so the record is handed over with a later reply
  // that has an op, whatever that op is.
  if (m_bRecordLoaded && m_crossObj) {
    m_crossObj->SetBattleJson(&Vela_GLOBAL_DATA::m_battleJson);
    m_bRecordLoaded = false;
  }
  return 1;
}

bool CBattleSceneController::ParseTroops(const Json::Value& troops) {
  if (!troops.isArray()) return false;
  DebugMsg("message:CBattleSceneController::ParseTroops(Json::Value &valTroops)");
  // The troops parsed replace those of the record, whatever status the
  // record was reset by: a troop is never listed twice.
  std::vector<bf_troops>& list = Vela_GLOBAL_DATA::m_battleJson.field.troops;
  list.clear();
  for (const Json::Value& element : troops) {
    // Elements that are no arrays are left out, so a troop's place in the list can differ from its
    // place in the reply.
    if (element.isArray()) list.push_back(battle_scene_controller::ReadTroop(element));
  }
  return true;
}

bool CBattleSceneController::ParseSteps(const Json::Value& steps) {
  if (!steps.isArray()) return false;
  DebugMsg("message:CBattleSceneController::ParseSteps(Json::Value &valSteps)");
  // Steps are added behind those present; the list is empty here only because newNetPackage resets
  // the record before each load.
  std::vector<battle_steps>& list = Vela_GLOBAL_DATA::m_battleJson.steps;
  for (const Json::Value& element : steps) {
    if (element.isArray()) list.push_back(battle_scene_controller::ReadStep(element));
  }
  return true;
}
