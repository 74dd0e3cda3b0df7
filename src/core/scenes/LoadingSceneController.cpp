#include "core/scenes/LoadingSceneController.h"

#include <cstdio>
#include <cstdlib>

#include "core/LangText.h"
#include "core/scenes/LoadingLayer.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/ImageObj.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/Utf8Convert.h"
#include "engine/BaseFunc.h"
#include "engine/MyBitmap.h"
#include "platform/JsonGet.h"
#include "ui/UI.h"
#include "ui/UIServices.h"

CLoadingSceneController* g_LoadingScene = nullptr;

namespace {

int nTipIDRange = 28;

const char kFont[] = "fonts/simsun.ttc";
const uint32_t kTextColour = 0x99FFFFFFu;
const uint32_t kOutlineColour = 0x99000000u;
const uint32_t kTipPeriodMs = 10000;
const uint32_t kSwitchDelayMs = 800;
const uint32_t kStallMs = 10000;
constexpr int kTextProgress = 60000201;  // "Loading %d%%" under the picture
constexpr int kBottomMargin = 6;  // the outline and a little air

void DrawCentred(const wchar_t* text, int y) {
  const int width = getSysResManager()->getScreenWidth();
  const K5_SIZE extent = CMyBitmap::CalcuTextExtentW(text, kFont, 12, nullptr, 0);
  CMyBitmap::ShowStringW((width - extent.width) / 2, y, kTextColour, text, kFont, 12, true, 2, kOutlineColour,
                         K5_POS{0, 0});
}

}  // namespace

CLoadingSceneController::CLoadingSceneController()
    : m_worker([this](const Json::Value& reply) { LoadingThreadFunc(m_progress, reply); }) {
  m_progress.SetNextNetCmd(301);
  initScene(SCENE_LOADING, false);
  g_LoadingScene = this;
  m_nTipTime = TimeGetTime();
}

CLoadingSceneController::~CLoadingSceneController() {
  m_worker.Stop();
  IActionManager::KillAction(m_pIntroAction);
  IActionManager::KillAction(m_pSecondAction);
  if (g_LoadingScene == this) g_LoadingScene = nullptr;
}

void CLoadingSceneController::setActive() {
  // The scene shows its own picture at once: no fade and no dialog set.
  m_bActive = true;
  m_bFading = false;
  IUI* ui = GetUI();
  if (m_pExitDlg == 0) {
    m_pExitDlg = ui->CreateDialog(DLG_EXIT, 0);
    ui->SetShow(m_pExitDlg, false, false);
  }
  nTipIDRange = get_VerLanguageType() != 0 ? 28 : 31;
  ui->closeAllDialog();
  m_bStarted = false;
  m_progress.m_nLoadFlags = 0;
  m_bFirstRender = false;
  m_fIntroValue = 0.0f;
  m_nIntroX = m_nIntroY = m_nIntroAlpha = 0;
  IActionManager::KillAction(m_pIntroAction);
  IActionManager::KillAction(m_pSecondAction);
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  if (table.size() < static_cast<size_t>(kCityTableSize)) table.resize(kCityTableSize);
  m_progress.SetNextNetCmd(-1);
  m_progress.m_nPercent = 0;
  m_bCheckStarted = false;
  m_nCityAsks = 0;
  PickTip();
}

void CLoadingSceneController::LeaveActive() {
  // The next scene reads what the worker wrote: let it finish first.
  m_worker.Stop();
  CBaseSceneController::LeaveActive();
  GetUI()->SetShow(m_pExitDlg, false, false);
}

int CLoadingSceneController::newNetPackage(void* packet) {
  if (!packet) return 0;
  const Json::Value& value = *static_cast<const Json::Value*>(packet);
  m_lastPacket = value;
  if (!value.isObject() || !value.isMember("op")) return 0;
  if (jsonget::Int(value, "op") == 502) {
    // The push writes the city table, which the worker may be filling.
    m_worker.WaitIdle();
    return CBaseSceneController::newNetPackage(packet);
  }
  m_worker.Post(value);
  return 1;
}

void CLoadingSceneController::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  if (action != m_pIntroAction || !action) return;
  m_nIntroX = pos.x;
  m_nIntroAlpha = pos.y - 255 * pos.x;
  m_fIntroValue = pos.fValue;
  if (finished) {
    m_nIntroAlpha = 255;
    IActionManager::KillAction(m_pIntroAction);
  }
}

void CLoadingSceneController::PickTip() {
  const int id = kFirstTipText + rand() % nTipIDRange;
  const char* text = getIMultLangController()->get_SysResStringByID(id);
  m_strTip.clear();
  wchar_t* wide = ConvertUtf8ToUnicode(text ? text : "");
  if (wide) {
    m_strTip = wide;
    free(wide);
  }
  m_nTipTime = TimeGetTime();
}

std::string CLoadingSceneController::ProgressLine() const {
  const int percent = m_progress.m_nPercent.load();
  return FillFormat(HudText(kTextProgress), {percent == 0 ? 10 : percent});
}

int CLoadingSceneController::Render() {
  if (!m_bBackgroundTried) {
    m_bBackgroundTried = true;
    m_pBackground.reset(CreateImgObject(isIPAD() ? "data/loading/dvnk_ipad.png" : "data/loading/dvnk.png"));
  }
  if (!m_bFirstRender) {
    m_bFirstRender = true;
    IActionManager::KillAction(m_pIntroAction);
    IActionManager::KillAction(m_pSecondAction);
    m_pIntroAction = get_MoveAction_2D(0, 0, 10, 2550, 4000, this, SPEED_LINEAR, false);
    m_bStarted = true;
    m_progress.SetNextNetCmd(301);
  }
  ISysResManager* res = getSysResManager();
  const int width = res->getScreenWidth();
  const int height = res->getScreenHeight();
  if (m_pBackground) {
    m_pBackground->ShowEx(0, 0, nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 255, 0, 0);
  }
  if (m_nTipTime == 0 || TimeGetTime() - m_nTipTime >= kTipPeriodMs) PickTip();
  DrawCentred(m_strTip.c_str(), 10);

  // The login's back button (dialog 260) stays hidden: a tap on it in the
  // middle of the loading would go back to the account box with the game
  // connection open.

  const std::string progress = ProgressLine();
  wchar_t* line = ConvertUtf8ToUnicode(progress.c_str());
  if (line) {
    // Its lowest letters and their outline whole above the screen's bottom
    // edge, at the small screen's text size too.
    const K5_RECT ink = CMyBitmap::CalcuTextInk(progress.c_str(), kFont, 12, true);
    DrawCentred(line, height - ink.bottom - kBottomMargin);
    free(line);
  }
  return 1;
}

int CLoadingSceneController::Process(TOUCH_EVENT_INFO* event) {
  (void)event;
  if (!m_bStarted) return 1;
  const int next = m_progress.NextNetCmd();
  const uint32_t now = TimeGetTime();
  const int percent = m_progress.m_nPercent.load();
  if (!m_bCheckStarted || percent != m_nLastPercent) {
    m_bCheckStarted = true;
    m_nCheckTime = now;
    m_nLastPercent = percent;
  }
  if (percent == 100) {
    const bool complete = m_progress.m_nLoadFlags.load() == CLoadingProgress::FLAG_ALL &&
                          m_progress.m_bCitysLoaded.load() && !Vela_GLOBAL_DATA::s_mapAreaCitys.empty();
    if (complete) {
      if (now - m_nCheckTime >= kSwitchDelayMs) {
        CSystemDirector::setActiveScene(SCENE_WORLDMAP);
        ISceneController* active = CSystemDirector::getActiveScene();
        if (active) active->SetParam(2, nullptr);
      }
    } else {
      m_progress.m_nLoadFlags = 0;
      m_progress.m_nPercent = 0;
      m_progress.SetNextNetCmd(0);
      Ask(301);
    }
    return 1;
  }
  if (next != -1) {
    m_progress.SetNextNetCmd(0);
    if (next != 0) Ask(next);
    if (CSystemDirector::getActiveScene() != this) return 1;
    getLoadingLayer()->endLoading();
  }
  if (now - m_nCheckTime >= kStallMs) {
    // No step moved for as long as any request may wait: its answer is lost
    // (never sent, or dropped as unreadable).
    LogMsg("loading: the world data stalled at %d%% for %u ms; back to the login", percent, kStallMs);
    m_nCheckTime = now;
    GiveUp();
  }
  return 1;
}

void CLoadingSceneController::Ask(int op) {
  // Each short cities reply moves the progress, which keeps the stall check
  // from ever running out: the asks themselves are counted.
  if (op == 301 && m_nCityAsks > kCityAsksAgain) {
    LogMsg("loading: the cities came short %d times; back to the login", m_nCityAsks);
    GiveUp();
    return;
  }
  if (op == 301) ++m_nCityAsks;
  getNetDataCenter()->SendOP(op, "");
}

void CLoadingSceneController::GiveUp() {
  // As every request that times out, the player is told so; the game
  // connection is given up and the login is where the road starts again.
  m_progress.m_nPercent = 0;
  getNetDataCenter()->LoginOut();
  CSystemDirector::setActiveScene(SCENE_LOGIN);
  CLoadingLayer::NotifyTimeout();
}
