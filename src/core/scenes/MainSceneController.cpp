/*
 * Runs the world map scene: creates the map's layers, draws them in order and turns server replies
 * into the shared city and manor tables the layers read. DoLoad builds the layers and asks for the
 * own user; replies come to newNetPackage, which hands them on by their "op". A pick spans two
 * SetParam calls: the first records the asking dialog and scene and brings up the map, the second,
 * sent by the city layer, takes the city id back to them. The layer factory has to be set before
 * DoLoad runs, or the map has no cities.
 */
#include "core/scenes/MainSceneController.h"

#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/GameMapObj.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/Utf8Convert.h"
#include "core/scenes/LoadingReplies.h"
#include "core/scenes/MapCloudsObj.h"
#include "platform/JsonGet.h"
#include "ui/UI.h"

namespace {

const int kMainOpOwnUser = 201;
const int kOpManors = 702;
const int kOpFavourites = 308;
const int kOpNations = 1164;
const int kOpMainStrategies = 1170;

const int kMinScale = 96;
const int kMaxScale = 256;

const int kDlgMarch = 190;
const int kDlgCityTopBar = 155;
const int kMainDlgMiniMap = 151;
const int kDlgBattleState = 307;
const int kDlgWorldEntry = 344;

// Null by constant initialisation, so it is ready before the start-up code of another source file
// stores a factory in it.
WorldCityLayerFactory g_cityLayerFactory = nullptr;

int Dialog(int dialogId) { return GetUI()->CreateDialog(dialogId, 0); }

void MainDialogParam(int dialogId, int code, void* param = nullptr) { GetUI()->SetParam(Dialog(dialogId), code, param); }

void HideDialog(int dialogId) { GetUI()->SetShow(Dialog(dialogId), false, false); }

// The city table's record of a city id, null when the id or its index is
// not in the table.
CITY_ITEM* CityOf(int cityId) {
  // Two steps: s_mapCitys gives the index for a city id, and the record is then fetched by that
  // index.
  auto it = Vela_GLOBAL_DATA::s_mapCitys.find(cityId);
  if (it == Vela_GLOBAL_DATA::s_mapCitys.end()) return nullptr;
  return getCityItemByIndex(it->second);
}

}  // namespace

void CMainSceneController::SetCityLayerFactory(WorldCityLayerFactory factory) { g_cityLayerFactory = factory; }

CMainSceneController::CMainSceneController() { initScene(SCENE_WORLDMAP, false); }

CMainSceneController::~CMainSceneController() = default;

int CMainSceneController::DoLoad() {
  IGameMapObj* map = GetGameMapObj();
  if (!map) return 0;
  m_pCitys.reset(g_cityLayerFactory ? g_cityLayerFactory(map) : nullptr);
  // Frees the old clouds before the new ones are made; the assignment alone would construct the
  // new layer while the old one still lived.
  m_pClouds.reset();
  m_pClouds = std::make_unique<CMapCloudsObj>(map);
  map->SetScaleRange(kMinScale, kMaxScale);
  map->SetViewPos(Vela_GLOBAL_DATA::s_MainMapInitViewPos, false, true, false);
  getNetDataCenter()->SendOP(kMainOpOwnUser, nullptr);
  return 1;
}

int CMainSceneController::DoShow() {
  // Show has to precede ShowAllBubble: it projects the city positions and finds out whether a
  // bubble is due. The clouds go between, so they cover the cities but not the bubbles.
  if (m_pCitys) m_pCitys->Show();
  if (m_pClouds) m_pClouds->Show();
  if (m_pCitys) m_pCitys->ShowAllBubble();
  return 1;
}

void CMainSceneController::setActive() {
  CBaseSceneController::setActive();
  HideDialog(kDlgCityTopBar);
  if (ISoundController* sound = getSoundCtroller()) sound->playMusic("sound/main.mp3");
}

void CMainSceneController::LeaveActive() { CBaseSceneController::LeaveActive(); }

int CMainSceneController::Process(TOUCH_EVENT_INFO* event) {
  if (m_iPickMode) {
    // Whatever else shows them, the scene dialogs stay hidden while picking.
    std::vector<int> none;
    GetUI()->initSceneDialog(none);
  }
  if (!GetGameMapObj()) return 0;
  CBaseSceneController::Process(event);
  if (m_pCitys) {
    m_pCitys->Process(event);
    // Asked after the base class has handled the event, so the layer gets the state as it stands
    // after that handling.
    m_pCitys->SetMapMoving(IsMapMoving());
  }
  return 1;
}

int CMainSceneController::SetParam(int code, void* param) {
  CBaseSceneController::SetParam(code, param);
  switch (code) {
    case PARAM_PICK_CITY:
      m_iPickMode = 1;
      // The pointer carries a packed number, not an address: 12451842 splits into dialog 190
      // (12451842 / 65536) and scene 2 (the low 16 bits).
      m_pickRequest.SetSwitchParam(static_cast<int>(reinterpret_cast<intptr_t>(param)));
      m_iLastSceneID = m_pickRequest.SceneID();
      CSystemDirector::setActiveScene(SCENE_WORLDMAP);
      break;
    case PARAM_CITY_PICKED: {
      // The mode ends before the scene's dialogs are restored, since Process hides them for as
      // long as it is on.
      m_iPickMode = 0;
      ApplySceneDialogs();
      if (m_iLastSceneID != 0) {
        CSystemDirector::setActiveScene(m_iLastSceneID);
        m_iLastSceneID = 0;
      }
      // The dialog opens after the scene switch, and a request without a dialog id falls back to
      // kDlgMarch. The request is cleared last because its dialog id is still needed here.
      const int dialog = Dialog(m_pickRequest.DialogID() ? m_pickRequest.DialogID() : kDlgMarch);
      GetUI()->SetParam(dialog, 110, param);
      GetUI()->SetShow(dialog, true, true);
      m_pickRequest.Clear();
      break;
    }
    case PARAM_ENTER_WORLD:
      if (IGameMapObj* map = GetGameMapObj())
        map->SetViewPos(Vela_GLOBAL_DATA::s_MainMapInitViewPos, false, true, false);
      if (!Vela_GLOBAL_DATA::s_CurUser.bLoginMark) Vela_GLOBAL_DATA::s_CurUser.bLoginMark = true;
      MainDialogParam(kDlgWorldEntry, 1111);
      HideDialog(kDlgWorldEntry);
      MainDialogParam(kDlgWorldEntry, 3);
      MainDialogParam(kDlgWorldEntry, 1112);
      MainDialogParam(kMainDlgMiniMap, 5);
      MainDialogParam(kDlgBattleState, 5);
      HideDialog(kDlgBattleState);
      break;
    default:
      break;
  }
  return 1;
}

std::vector<K5_RECT> CMainSceneController::FocusBoxes() { return m_pCitys ? m_pCitys->FocusBoxes() : std::vector<K5_RECT>(); }

int CMainSceneController::newNetPackage(void* packet) {
  CBaseSceneController::newNetPackage(packet);
  if (!packet) return 1;
  const Json::Value& value = *static_cast<const Json::Value*>(packet);
  // The base class has already seen the packet; one without an "op" goes no further.
  if (jsonget::Member(value, "op").isNull()) return 1;
  switch (jsonget::Int(value, "op")) {
    case kOpManors:
      OnManors(value);
      break;
    case kOpFavourites:
      OnFavouriteCities(value);
      break;
    case kOpNations:
      OnNations(value);
      break;
    case kOpMainStrategies:
      OnStrategies(value);
      break;
    default:
      break;
  }
  return 1;
}

void CMainSceneController::OnManors(const Json::Value& packet) {
  getSysResManager()->SetManors(packet);
  // Emptied before the array is checked, so a reply without "manors" leaves the table empty. Of
  // two entries with the same id the later one wins.
  Vela_GLOBAL_DATA::s_mapManor.clear();
  const Json::Value& manors = jsonget::Member(packet, "manors");
  if (!manors.isArray()) return;
  for (const Json::Value& entry : manors) {
    MANOR_INFO manor;
    manor.uManorID = jsonget::UInt(entry, "id");
    manor.strName = jsonget::String(entry, "name");
    manor.iCityID = jsonget::Int(entry, "cityID");
    Vela_GLOBAL_DATA::s_mapManor[manor.uManorID] = manor;
    if (CITY_ITEM* city = CityOf(manor.iCityID)) city->bHasManor = true;
  }
}

void CMainSceneController::OnFavouriteCities(const Json::Value& packet) {
  Vela_GLOBAL_DATA::ReadFavouriteCities(packet);
  MainDialogParam(kMainDlgMiniMap, 4);
}

void CMainSceneController::OnNations(const Json::Value& packet) { StoreNations(packet); }

void CMainSceneController::OnStrategies(const Json::Value& packet) {
  const Json::Value& strategies = jsonget::Member(packet, "strategys");
  if (strategies.isArray()) {
    for (const Json::Value& entry : strategies) {
      // Only cities named in the reply are written; an entry with an unknown city is skipped and
      // the rest still count.
      CITY_ITEM* city = CityOf(jsonget::Int(entry, "cityID"));
      if (!city) continue;
      city->iStrategyType = jsonget::Int(entry, "type");
      city->strStrategyDesc = jsonget::String(entry, "desc");
      // Widened once per reply, as the bubble needs the wide text each time it is drawn.
      city->wstrStrategyDesc = Utf8ToWide(city->strStrategyDesc);
      city->iArrowType = jsonget::Int(entry, "arrowType");
      city->iIcon = jsonget::Int(entry, "icon");
      city->iStrategyDroit = jsonget::Int(entry, "droit");
      // Emptied first, or a repeated reply would add its source cities again and draw their arrows
      // twice.
      city->vecFromCitys.clear();
      const Json::Value& from = jsonget::Member(entry, "fromCitys");
      if (from.isArray()) {
        for (const Json::Value& id : from) city->vecFromCitys.push_back(jsonget::ToInt(id));
      }
    }
  }
  MainDialogParam(kMainDlgMiniMap, 3);
}
