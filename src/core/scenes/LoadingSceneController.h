#pragma once
// Scene 5: between the login and the world map it asks the server, one step
// after the other, for the cities, the city strategies, the player's manors
// and the nations, parses each reply on its worker into the game state, and
// shows a picture, a rotating tip and the progress meanwhile.
#include <memory>
#include <string>

#include "core/scenes/BaseSceneController.h"
#include "core/scenes/LoadingReplies.h"
#include "core/scenes/LoadingWorker.h"

class IImageObj;

class CLoadingSceneController : public CBaseSceneController {
 public:
  enum { DLG_EXIT = 260 };
  // The city table is filled to this many records on activation.
  static const int kCityTableSize = 900;
  // A cities reply with too few cities is asked again this many times; the
  // next one too short ends the loading as a stalled request does.
  static const int kCityAsksAgain = 3;
  static const int kFirstTipText = 60000001;

  CLoadingSceneController();
  ~CLoadingSceneController() override;

  int Process(TOUCH_EVENT_INFO* event) override;
  int Render() override;
  int newNetPackage(void* packet) override;
  void setActive() override;
  void LeaveActive() override;
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  int DoLoad() override { return 1; }

  // The progress shared with the worker.
  CLoadingProgress& Progress() { return m_progress; }
  // Waits until the worker has parsed every reply handed over so far.
  void WaitForWorker() { m_worker.WaitIdle(); }
  // Parses what was handed over, then ends and joins the worker (the
  // program is ending).
  void StopWorker() { m_worker.Stop(); }
  // The progress line as drawn: progress 0 shows as 10.
  std::string ProgressLine() const;
  const std::wstring& Tip() const { return m_strTip; }
  bool Started() const { return m_bStarted; }

 private:
  void PickTip();
  // Sends a step's request; the cities only as often as they may be asked.
  void Ask(int op);
  // The world data cannot be had: the player is told the request timed out
  // and is back at the login, where the road starts again.
  void GiveUp();

  std::unique_ptr<IImageObj> m_pBackground;  // loaded by the first Render
  bool m_bBackgroundTried = false;
  CLoadingProgress m_progress;
  CLoadingWorker m_worker;
  int m_pExitDlg = 0;
  Json::Value m_lastPacket;
  IActionCtrl* m_pIntroAction = nullptr;
  IActionCtrl* m_pSecondAction = nullptr;  // never started
  float m_fIntroValue = 0.0f;
  int m_nIntroX = 0;
  int m_nIntroY = 0;
  int m_nIntroAlpha = 0;
  bool m_bStarted = false;
  bool m_bFirstRender = false;
  std::wstring m_strTip;
  uint32_t m_nTipTime = 0;
  // Process's check time: reset whenever the progress moves.
  bool m_bCheckStarted = false;
  uint32_t m_nCheckTime = 0;
  int m_nLastPercent = 0;
  int m_nCityAsks = 0;  // the cities requests of this loading so far
};

// The one loading scene, null before it is made.
extern CLoadingSceneController* g_LoadingScene;
