/*
 * Runs the manor scene around one map object and two dialogs whose handles outlive the scene
 * object. DoLoad builds the map and connects it to the panel; SetParam 0 takes over the selected
 * city and asks op 703. The answer, op 704, brings the manor id, which goes to the panel before
 * the detail itself and before the map gets the packet. Successful operations lead back to op 703,
 * so the server's detail remains the source of what is shown. While the scene is active, its timer
 * drives the map's countdowns.
 */
#include "city/ManorSceneController.h"

#include "city/CityShared.h"
#include "city/MapFarmObj.h"
#include "core/GameMapObj.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "core/scenes/LoadingLayer.h"
#include "core/scenes/MapCitysObj.h"
#include "platform/JsonGet.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

namespace manorscene {

// The manor panel and the top bar, shared by every use of the scene.
int s_hDlgInfo = -1;
int s_hDlgTop = -1;

const int kRefreshOps[] = {711, 803, 805, 807, 811, 813, 817, 821};

void ShowHandle(int handle, bool show, bool front) {
  // Handles below 1 mean that no dialog has been created, so the initial -1 is skipped here.
  if (handle > 0) GetUI()->SetShow(handle, show, front);
}

}  // namespace manorscene

// The handles start at -1 with the program, not with each scene object: a
// second scene object (the game object builds its own set) must not make
// the first lose its dialogs.
CManorSceneController::CManorSceneController() { initScene(SCENE_MANOR, false); }

CManorSceneController::~CManorSceneController() {
  // The timer was set with this object as its target, so it must not outlive it.
  if (m_iTimerID != 0) getSysEvents()->killTimer(m_iTimerID);
}

int CManorSceneController::PanelHandle() { return manorscene::s_hDlgInfo; }
int CManorSceneController::TopHandle() { return manorscene::s_hDlgTop; }

int CManorSceneController::DoLoad() {
  // The old map object goes first, so that two of them do not exist side by side while the new one
  // registers itself with the dialogs.
  m_pMapObj.reset();
  IGameMapObj* map = GetGameMapObj();
  m_pMapObj = std::make_unique<CMapFarmObj>(map);
  using manorscene::s_hDlgInfo;
  using manorscene::s_hDlgTop;
  if (s_hDlgInfo < 1) s_hDlgInfo = GetUI()->CreateDialog(kDlgPanel, 0);
  manorscene::ShowHandle(s_hDlgInfo, true, false);
  if (s_hDlgTop < 1) s_hDlgTop = GetUI()->CreateDialog(kDlgTop, 0);
  manorscene::ShowHandle(s_hDlgTop, true, true);
  // The panel receives the top bar's handle, so both dialogs must exist by now.
  GetUI()->SetParam(s_hDlgInfo, 2, citydlg::IntPtr(s_hDlgTop));
  // The map object stays owned by this scene and the panel gets a plain pointer, so a reload has
  // to pass the new one, as it does here.
  GetUI()->SetParam(s_hDlgInfo, 4, m_pMapObj.get());
  GetUI()->SetParam(s_hDlgInfo, 1, citydlg::IntPtr(m_iCityID));
  GetUI()->SetParam(s_hDlgTop, 1, citydlg::IntPtr(m_iCityID));
  if (map) {
    // A scale of 256 is full size. A 1024 wide screen is fixed at it; other widths may zoom
    // between half and full size and start at half.
    if (getSysResManager()->getScreenWidth() == 1024) {
      map->SetScaleRange(256, 256);
      map->SetScale(256);
    } else {
      map->SetScaleRange(128, 256);
      map->SetScale(128);
    }
    map->SetViewPos(CMyPos{884, 384}, false, true, false);
  }
  return 1;
}

void CManorSceneController::setActive() {
  CBaseSceneController::setActive();
  if (ISoundController* sound = getSoundCtroller()) sound->playMusic("sound/main.mp3");
  if (manorscene::s_hDlgInfo != 0) manorscene::ShowHandle(manorscene::s_hDlgInfo, true, false);
  if (manorscene::s_hDlgTop != 0) manorscene::ShowHandle(manorscene::s_hDlgTop, true, true);
  // An id of 0 means no timer is running. The test keeps a repeated activation from starting a
  // second one and losing the first one's id.
  if (m_iTimerID == 0) m_iTimerID = getSysEvents()->setTimer(this, 1000, nullptr);
  if (m_pMapObj) m_pMapObj->SetSelBuild(-1);
  for (int dialog : {158, 160, 164}) manorscene::ShowHandle(GetUI()->CreateDialog(dialog, 0), false, false);
}

void CManorSceneController::LeaveActive() {
  CBaseSceneController::LeaveActive();
  if (m_iTimerID != 0) getSysEvents()->killTimer(m_iTimerID);
  // Clearing the id lets setActive start a new timer. Upgrades that end meanwhile are picked up by
  // the first tick after the return, since the map compares end times with the clock instead of
  // counting ticks.
  m_iTimerID = 0;
  if (m_pMapObj) m_pMapObj->SetSelBuild(-1);
}

int CManorSceneController::OnTimer(int timerId, void* data) {
  if (m_pMapObj) m_pMapObj->OnTimer(timerId, data);
  return 1;
}

int CManorSceneController::DoShow() {
  if (getActive() && m_pMapObj) m_pMapObj->Show();
  return 1;
}

void CManorSceneController::AskManor() {
  if (CRVLog::Format("{\"op\":703,\"cityID\":%d}", m_iCityID)) getNetDataCenter()->SendOP(703, CRVLog::tmpBuffer());
}

int CManorSceneController::SetParam(int code, void* param) {
  switch (code) {
    case 0:
      m_iCityID = Get_CurSelCityID();
      GetUI()->SetParam(manorscene::s_hDlgInfo, 1, citydlg::IntPtr(m_iCityID));
      // The manor id is still the last known one here, -1 before any detail; the 704 reply to the
      // request below brings the new city's.
      GetUI()->SetParam(manorscene::s_hDlgInfo, 3, citydlg::IntPtr(m_iManorID));
      GetUI()->SetParam(manorscene::s_hDlgTop, 1, citydlg::IntPtr(m_iCityID));
      GetUI()->SetParam(manorscene::s_hDlgTop, 3, citydlg::IntPtr(m_iManorID));
      if (m_pMapObj) {
        m_pMapObj->SetCityID(m_iCityID);
        manorscene::ShowHandle(GetUI()->CreateDialog(CMapFarmObj::kDlgBuilding, 0), false, false);
      }
      AskManor();
      break;
    case 1:
      if (m_pMapObj) m_pMapObj->UpdateQuickList(citydlg::PtrInt(param));
      break;
    case 703:
      if (param) AskManor();
      break;
    case 704:
      if (citydlg::PtrInt(param) == m_iManorID) AskManor();
      break;
    default:
      break;
  }
  return CBaseSceneController::SetParam(code, param);
}

int CManorSceneController::Process(TOUCH_EVENT_INFO* event) {
  if (!GetGameMapObj()) return 0;
  CBaseSceneController::Process(event);
  if (m_pMapObj) {
    m_pMapObj->Process(event);
    m_pMapObj->SetCityID(m_iCityID);
  }
  if (manorscene::s_hDlgInfo != 0) manorscene::ShowHandle(manorscene::s_hDlgInfo, true, false);
  if (manorscene::s_hDlgTop != 0) manorscene::ShowHandle(manorscene::s_hDlgTop, true, false);
  GetUI()->SetParam(manorscene::s_hDlgInfo, 1, citydlg::IntPtr(m_iCityID));
  GetUI()->SetParam(manorscene::s_hDlgTop, 1, citydlg::IntPtr(m_iCityID));
  return 1;
}

int CManorSceneController::newNetPackage(void* packet) {
  CBaseSceneController::newNetPackage(packet);
  // A reply can arrive before the scene was loaded; loading comes first so that the map object can
  // take the packet at the end.
  if (!IsLoaded()) Load();
  const Json::Value* reply = citydlg::AsReply(packet);
  if (!reply || citydlg::OpOf(*reply) < 0) return 1;
  const int done = citydlg::SuccessfulOp(*reply);
  if (done == 711) {
    citydlg::Alert(citydlg::KeyText(57, 600, 64));
    GetNetServiceProxy()->Refresh_PKG202();
  }
  // Op 711 passes here too, after its message above. At most one entry matches, so a success asks
  // the detail once.
  for (int op : manorscene::kRefreshOps) {
    if (done != op) continue;
    AskManor();
    getLoadingLayer()->endLoading();
  }
  if (done == 825) {
    AskManor();
    getLoadingLayer()->endLoading();
    GetNetServiceProxy()->Refresh_PKG202();
  }
  if (citydlg::OpOf(*reply) == 704) {
    // Window 112 asks op 703 for any city: a detail of another city's manor
    // is not this scene's.
    if (jsonget::Int(*reply, "cityID") != m_iCityID) return 1;
    const Json::Value& id = jsonget::Member(*reply, "id");
    // Stored before the panel and the map get the detail, so that the scene already answers with
    // the new manor id.
    if (id.isInt()) m_iManorID = id.asInt();
    GetUI()->SetParam(manorscene::s_hDlgInfo, 3, citydlg::IntPtr(m_iManorID));
    GetUI()->SetParam(manorscene::s_hDlgInfo, 704, const_cast<Json::Value*>(reply));
  }
  if (m_pMapObj) m_pMapObj->newNetPackage(packet);
  return 1;
}
