/*
 * Times a wait and plays a centred spinner while it lasts. startLoading begins the wait, process
 * adds up the time, and the wait ends through endLoading or through NotifyTimeout when the limit
 * is passed. Init must run before render can draw anything.
 */
#include "core/scenes/LoadingLayer.h"

#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "ui/MySprite.h"

namespace {

const uint32_t kSpinnerDelayMs = 500;
const int kSpinnerFrames = 8;

CLoadingLayer::TimeoutNotice g_timeoutNotice = nullptr;

}  // namespace

void CLoadingLayer::SetTimeoutNotice(TimeoutNotice notice) { g_timeoutNotice = notice; }

void CLoadingLayer::NotifyTimeout() {
  // What the player is told has failed stays failed: an answer that comes
  // later opens nothing under the notice.
  getNetDataCenter()->GiveUpWaitingRequests();
  if (g_timeoutNotice) g_timeoutNotice(TimeoutText());
}

const char* CLoadingLayer::TimeoutText() { return getIMultLangController()->get_SysResStringByID(kTextTimeout); }

CLoadingLayer::CLoadingLayer() = default;

CLoadingLayer::~CLoadingLayer() = default;

void CLoadingLayer::Init() {
  m_uElapsed = 0;
  m_bLocked = false;
  m_pSprite = std::make_unique<CMySprite>();
  m_pSprite->Init(Get_GameMap(), "./ani/login.ani", "loading", 1, kSpinnerFrames, kSpinnerFrames);
}

void CLoadingLayer::startLoading(int timeoutMs) {
  m_bShowMessage = true;
  m_bLocked = true;
  m_iTimeout = timeoutMs;
  // Restarts the measurement, so the next process call does not count time from before the wait.
  m_uLastTick = TimeGetTime();
}

void CLoadingLayer::endLoading() { m_bLocked = false; }

void CLoadingLayer::process(TOUCH_EVENT_INFO*) {
  if (!m_bLocked) {
    m_uElapsed = 0;
    return;
  }
  const uint32_t now = TimeGetTime();
  // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFFF0 to 0x10 is 32.
  m_uElapsed += now - m_uLastTick;
  m_uLastTick = now;
  if (static_cast<int64_t>(m_uElapsed) > m_iTimeout) {
    m_uElapsed = 0;
    // Unlocked before the notice, so a new wait begun by the notice is not cancelled here.
    m_bLocked = false;
    if (m_bShowMessage) NotifyTimeout();
  }
}

void CLoadingLayer::render() {
  // Waits of up to 500 ms show no spinner, which spares quick answers a flicker.
  if (!m_bLocked || !m_pSprite || m_uElapsed <= kSpinnerDelayMs) return;
  ISysResManager* res = getSysResManager();
  CMySize size{m_pSprite->GetSpriteWidth(), m_pSprite->GetSpriteHeight()};
  tagPOINT at{(res->getScreenWidth() - size.width) / 2, (res->getScreenHeight() - size.height) / 2};
  // An overlay of the screen: its point is never taken through a map's view.
  m_pSprite->Play(0, m_pSprite->GetFrameCount(), &at, &size, false, false);
}

ILoadingLayer* getLoadingLayer() {
  static CLoadingLayer layer;
  return &layer;
}
