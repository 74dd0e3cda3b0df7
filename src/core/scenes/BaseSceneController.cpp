/*
 * Runs what the scenes share: a one-time load, touch movement of the map, a fade-in and the upkeep
 * of the city table. Process drives it: it calls Load, lets the map work, then turns touches into
 * Drag, StartInertia or Zoom. Flick glides and FocusCenterOnWorldPos share one action, m_pAction,
 * whose progress returns through ActionCallBack as new view positions. Server pushes enter through
 * newNetPackage and rewrite the global fire list and the city table, which lie outside the scene.
 */
#include "core/scenes/BaseSceneController.h"

#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/SystemObj.h"
#include "core/Utf8Convert.h"
#include "core/WorldTime.h"
#include "core/scenes/MapMath.h"
#include "engine/BaseFunc.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/UI.h"


namespace {

const int kOpWorldState = 302;
const int kOpCityChanges = 502;
const int kOpStrategies = 1169;
const int kParamReapplyDialogs = 0xFFFF;
const size_t kDragHistory = 3;
const int kDragPauseCalls = 5;
const int kMaxCallCount = 0x0FFFFFFF;
const uint32_t kVeilStep = 0x08000000u;
const uint32_t kVeilEnd = 0x20000000u;
const int kMaxZoomScale = 512;
const int kAttackerSlots = 6;

bool (*g_guideLockQuery)() = nullptr;

// The fields 302 and 502 both carry. Attackers beyond the six slots are
// dropped.
void FillCityState(CITY_ITEM& city, const Json::Value& entry) {
  // Widened to 64 bits so that taking 1 from the lowest int cannot overflow before HeldInt makes
  // an int of it; a type of 1 is stored as 0.
  city.iType = HeldInt(int64_t{jsonget::Int(entry, "type")} - 1);
  city.iFlag = jsonget::Int(entry, "flag");
  city.iKind = jsonget::Int(entry, "kind");
  city.iNationID = jsonget::Int(entry, "nationID");
  city.iX = jsonget::Int(entry, "x");
  city.iY = jsonget::Int(entry, "y");
  city.iImageX = HeldInt(int64_t{city.iX} - 80);
  city.iImageY = HeldInt(int64_t{city.iY} - 100);
  city.bFiring = jsonget::Int(entry, "status") == 1;
  if (city.bFiring) {
    // This only adds, so the callers empty the list first, and the city's id must be set before
    // this function runs.
    Vela_GLOBAL_DATA::bFirring = true;
    Vela_GLOBAL_DATA::vecFireCityId.push_back(city.iCityID);
  }
  const Json::Value& attackers = jsonget::Member(entry, "attackers");
  if (attackers.isArray()) {
    const unsigned n = std::min<unsigned>(attackers.size(), kAttackerSlots);
    for (unsigned i = 0; i < n; ++i) {
      const Json::Value& a = attackers[i];
      city.iAttackers[i] = a.isString() ? std::atoi(a.asCString()) : jsonget::ToInt(a);
    }
  }
}

}  // namespace

void CBaseSceneController::SetGuideLockQuery(bool (*isLocking)()) { g_guideLockQuery = isLocking; }

bool CBaseSceneController::IsGuideLocking() { return g_guideLockQuery && g_guideLockQuery(); }

CBaseSceneController::CBaseSceneController() = default;

CBaseSceneController::~CBaseSceneController() {
  // The action has this scene as its listener, so it must go before the scene does.
  if (m_pAction) IActionManager::KillAction(m_pAction);
}

bool CBaseSceneController::initScene(int sceneId, bool load) {
  m_iSceneID = sceneId;
  if (load) Load();
  return true;
}

IGameMapObj* CBaseSceneController::GetGameMapObj() {
  if (!m_pMap) Load();
  return m_pMap.get();
}

void CBaseSceneController::ApplySceneDialogs() { GetUI()->initSceneDialog(m_sceneInfo.vecDialogs); }

// m_bLoaded is set only after DoLoad. A DoLoad that calls GetGameMapObj starts no second load
// because the map is already in place; creating the map after DoLoad would make the two call each
// other without end.
bool CBaseSceneController::Load() {
  if (m_bLoaded) return true;
  getSysResManager()->getSceneInfo(m_iSceneID, m_sceneInfo);
  ApplySceneDialogs();
  if (!m_pMap) {
    // A scene without a map of its own gets one the size of the screen: no
    // tiles, but drag, zoom and focus keep finite numbers.
    CMySize size = m_sceneInfo.mapSize;
    if (size.width <= 0 || size.height <= 0) {
      size.width = mapmath::ScreenExtentX();
      size.height = mapmath::ScreenExtentY();
    }
    m_pMap.reset(CreateGameMap(size, m_sceneInfo.strMapFile.c_str()));
    DoLoad();
  }
  m_bLoaded = true;
  return true;
}

// The veil restarts only on the change from inactive to active, so a repeated call does not darken
// a scene already on show. An unloaded scene skips the dialogs because Load applies them itself.
void CBaseSceneController::setActive() {
  if (!m_bActive) {
    m_bFading = true;
    m_uVeilColour = 0xFF000000u;
    if (m_bLoaded) ApplySceneDialogs();
  }
  m_bActive = true;
}

void CBaseSceneController::LeaveActive() {
  m_bActive = false;
  if (m_pMap) m_pMap->LeaveActive();
}

int CBaseSceneController::SetParam(int code, void*) {
  if (code == kParamReapplyDialogs && m_bLoaded) ApplySceneDialogs();
  return 1;
}

int CBaseSceneController::Render() {
  if (!m_bActive) return 1;
  if (m_pMap) m_pMap->Show();
  DoShow();
  // Drawn last, to cover the map and DoShow's output. Alpha starts at 255 and falls by 8 a frame;
  // after 28 frames it is 31, under the limit of 32, and the fade ends.
  if (m_bFading) {
    ISysResManager* res = getSysResManager();
    ShowBlock(0, 0, res->getScreenWidth(), res->getScreenHeight(), m_uVeilColour);
    m_uVeilColour -= kVeilStep;
    if (m_uVeilColour <= kVeilEnd) m_bFading = false;
  }
  return 1;
}

void CBaseSceneController::StopAction() {
  if (m_pAction) IActionManager::KillAction(m_pAction);
}

int CBaseSceneController::Process(TOUCH_EVENT_INFO* event) {
  if (m_iCallCount > kMaxCallCount) m_iCallCount = 0;
  Load();
  // More than five calls without a drag empty the history, so a finger that rests before lifting
  // starts no glide.
  if (m_iLastDragTick - m_iCallCount < -kDragPauseCalls) m_dragHistory.clear();
  if (m_pMap) {
    m_pMap->Process();
    // A lock returns before the counter advances, so the drag pause is not measured meanwhile.
    if (g_guideLockQuery && g_guideLockQuery()) return 1;
    if (event) {
      // The finger takes over from a running glide; otherwise ActionCallBack would keep
      // overwriting the dragged position.
      if (event->iState == TOUCH_BEGAN || event->iState == TOUCH_MOVED) StopAction();
      CMyPos offset;
      if (ISysEventController::TouchEvent2MoveOff(*event, offset) && (offset.x != 0 || offset.y != 0)) Drag(offset);
      if (event->iState == TOUCH_ENDED && !m_dragHistory.empty()) StartInertia();
    }
    if (IsTapUp()) m_dragHistory.clear();
    int direction = 0;
    if (getSysEvents()->getScaleEvent(direction)) Zoom(direction);
  }
  ++m_iCallCount;
  return 1;
}

void CBaseSceneController::Drag(const CMyPos& offset) {
  m_iLastDragTick = m_iCallCount;
  if (m_dragHistory.size() >= kDragHistory) m_dragHistory.pop_front();
  m_dragHistory.push_back(offset);
  CMyPos v;
  m_pMap->GetViewPos(v);
  // Scale 256 is one to one: a finger moving 10 to the right shifts the view by -10 there and by
  // -20 at scale 128.
  const double scale = m_pMap->GetScale();
  // The view moves against the finger, so the map follows it.
  v.x = mapmath::Trunc(v.x + offset.x * (-256.0) / scale);
  v.y = mapmath::Trunc(v.y + offset.y * (-256.0) / scale);
  m_pMap->SetViewPos(v, false, true, false);
}

void CBaseSceneController::StartInertia() {
  int sumX = 0, sumY = 0;
  for (const CMyPos& p : m_dragHistory) {
    sumX += p.x;
    sumY += p.y;
  }
  // The history must not be empty here. Three offsets of 14 to the right average 14, so d is 14,
  // the view moves by -14 * 14 * 3 / 7 = -84 and the duration is 14 * 40 = 560.
  const int count = static_cast<int>(m_dragHistory.size());
  const int ax = sumX / count;
  const int ay = sumY / count;
  const int absX = std::abs(ax);
  const int absY = std::abs(ay);
  if (absX <= 1 && absY <= 1) return;
  // The glide's length grows with the flick's speed, up to a cap.
  int d = std::max(absX, absY);
  // The loop below shortens fast flicks: for an average of 100, d drops from 100 to 70, where 2 *
  // 100 * 70 / 7 is exactly 2000, and the glide covers 3000.
  m_pMap->GetViewPos(m_posMoveStart);
  while ((2.0f * absX * d) / 7.0f > 2000.0f || (2.0f * absY * d) / 7.0f > 2000.0f) --d;
  m_posMoveTarget.x = mapmath::Trunc(m_posMoveStart.x + static_cast<float>(d * ax * 3) / (-7.0f));
  m_posMoveTarget.y = mapmath::Trunc(m_posMoveStart.y + static_cast<float>(d * ay * 3) / (-7.0f));
  StopAction();
  m_pAction = get_MoveAction_2D(m_posMoveStart.x, m_posMoveStart.y, m_posMoveTarget.x, m_posMoveTarget.y, d * 40,
                                this, SPEED_EASE_OUT, false);
}

void CBaseSceneController::Zoom(int direction) {
  const int scale = m_pMap->GetScale();
  // From 256 a step leads to 268 or 243. A result under the map's minimum is raised to it, but one
  // above 512 is dropped: 500 would become 525, so it stays 500.
  int next = mapmath::Trunc(scale * (direction < 1 ? 0.95 : 1.05));
  int minScale = 0, maxScale = 0;
  m_pMap->getScaleRange(minScale, maxScale);
  if (next < minScale) next = minScale;
  if (next <= kMaxZoomScale) m_pMap->SetScale(next);
  getSysEvents()->clearTouchEvent();
}

void CBaseSceneController::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  if (!action || action != m_pAction) return;
  if (m_pMap) m_pMap->SetViewPos(CMyPos{pos.x, pos.y}, false, true, false);
  // Compared again so that an action put in place while the view was being set is not stopped by
  // mistake.
  if (finished && action == m_pAction) StopAction();
}

void CBaseSceneController::FocusCenterOnWorldPos(CMyPos& target, int step) {
  if (!m_pMap) return;
  m_pMap->GetViewPos(m_posMoveStart);
  m_posMoveTarget = target;
  const double s = m_pMap->GetScale();
  const double tx = std::abs(static_cast<double>(target.x) - m_posMoveStart.x) / (s * 15 * (1.0 / 256));
  const double ty = std::abs(static_cast<double>(target.y) - m_posMoveStart.y) / (s * 15 * (1.0 / 256));
  // At scale 256 this is the distance divided by 15, so 375 gives 25. Counts under 20 become 20,
  // counts over 30 become 40. With step 1 the 25 gives a duration of 25 * 50 = 1250; step must
  // stay below 26, where the factor reaches zero.
  int n = mapmath::Trunc(std::max(tx, ty) / (s * (1.0 / 256)));
  if (n < 20) {
    n = 20;
  } else if (n > 30) {
    n = 40;
  }
  StopAction();
  m_pAction = get_MoveAction_2D(m_posMoveStart.x, m_posMoveStart.y, m_posMoveTarget.x, m_posMoveTarget.y,
                                n * (52 - 2 * step), this, SPEED_EASE_IN_OUT, false);
}

int CBaseSceneController::newNetPackage(void* packet) {
  if (!packet) return 1;
  const Json::Value& value = *static_cast<const Json::Value*>(packet);
  if (jsonget::Member(value, "op").isNull()) return 1;
  switch (jsonget::Int(value, "op")) {
    case kOpWorldState:
      OnWorldState(packet);
      break;
    case kOpCityChanges:
      OnCityChanges(packet);
      break;
    default:
      break;
  }
  return 1;
}

void CBaseSceneController::OnWorldState(const void* packet) {
  const Json::Value& value = *static_cast<const Json::Value*>(packet);
  Vela_GLOBAL_DATA::bFirring = false;
  Vela_GLOBAL_DATA::vecFireCityId.clear();
  Vela_GLOBAL_DATA::s_Json1722 = jsonget::Member(value, "newMailNums");
  WORLD_TIME::s_ZoneSec = jsonget::Int(value, "zoneSec");
  WORLD_TIME::s_LastWorldTimeTick = jsonget::Int(value, "now");
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());

  const Json::Value& citys = jsonget::Member(value, "citys");
  // Without a city list the old table stays and no strategies are requested.
  if (!citys.isArray() || citys.empty()) return;
  // Cities are matched by position: the table is cut to the list, and only
  // the entries it still has are filled.
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  if (table.size() > citys.size()) table.resize(citys.size());
  for (unsigned k = 0; k < table.size(); ++k) {
    const Json::Value& entry = citys[k];
    CITY_ITEM& city = table[k];
    // Slots without an attacker keep -1: two attackers fill slots 0 and 1 and leave the other four
    // at -1.
    std::fill(std::begin(city.iAttackers), std::end(city.iAttackers), -1);
    city.strName = jsonget::String(entry, "name");
    city.wstrName = Utf8ToWide(city.strName);
    city.iCityID = jsonget::Int(entry, "id");
    city.bHasManor = false;
    city.iStrategyType = -1;
    FillCityState(city, entry);
  }
  getNetDataCenter()->SendOP(kOpStrategies, "");
}

void CBaseSceneController::OnCityChanges(const void* packet) {
  const Json::Value& value = *static_cast<const Json::Value*>(packet);
  Vela_GLOBAL_DATA::bFirring = false;
  Vela_GLOBAL_DATA::vecFireCityId.clear();
  const Json::Value& citys = jsonget::Member(value, "citys");
  if (!citys.isArray()) return;
  for (const Json::Value& entry : citys) {
    // Changes are matched by id, not by position; an id without a table row is skipped.
    if (CITY_ITEM* city = CITY_ITEM::getCityItemById(jsonget::Int(entry, "id"))) FillCityState(*city, entry);
  }
}
