#pragma once
// Scene 8, the archery game. The archer stands at the lower left with his
// bow; four targets rise from below the bottom edge on the right half and
// sink again. The player pulls the string by dragging below and left of the
// bow, sees the path as dots and shoots by lifting the finger. A game gives
// 20 arrows and lasts at most 60 seconds; each hit scores, an arrow through
// several targets earns a bonus. The scene sends no request: the archery
// panel (dialog 364) starts games and reports them, and hears from the scene
// through the dialog manager's SetParam.
//
// Game positions are y-up: x as on the screen, y counted from the bottom
// edge; a point (x, y) is drawn at screen row H - y.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MessageBoxDelegate.h"
#include "core/MyPos.h"
#include "core/scenes/BaseSceneController.h"
#include "ui/GeoHelpers.h"

class IImageObj;

// One arrow; the ready arrow has shot time -1.
struct ARROW_INFO {
  float fAngle = 0.0f;  // radians
  int iShotTime = -1;   // ms
  // The flight path relative to the bow anchor, y-up: index 0 is the far
  // end, the last index lies next to the bow.
  std::vector<CMyPos> vecTrace;
  bool bReaches = false;  // the far end lies at or beyond the screen's middle
  int iFlightTime = 0;    // ms
  int iHits = 0;
};

// One hit animation at the hit target's position.
struct WINE_BOMB {
  int x = 0;
  int y = 0;
  uint32_t dwStart = 0;
  int iTarget = 0;
};

// One target column.
struct WINE_BULL {
  int iNextAppear = -1;  // ms; -1 nothing scheduled
  int iAppear = -1;      // ms; -1 absent (never appeared, or hit)
  CMyPos pos;            // y-up
  int iSpeed = 0;
  IActionCtrl* pAction = nullptr;  // owned
};

// What one frame drew of the aim and the arrows, kept for a look from
// outside (the demo's pictures, tests).
struct SHOOT_FRAME_INFO {
  struct Dot {
    int left, top, right, bottom;
    uint32_t colour;
  };
  struct Arrow {
    int x, y;        // top-left of the picture on the screen
    int rotation;    // degrees
    int tipX, tipY;  // y-up
  };
  std::vector<Dot> dots;
  std::vector<Arrow> arrows;
};

class CShootingSceneController : public CBaseSceneController, public IMessageBoxDelegate {
 public:
  static constexpr int kDlgPanel = 364;
  static constexpr int kCodeBegin = 0xAAAA;
  static constexpr int kArrows = 20;
  static constexpr int kGameMs = 60000;
  static constexpr int kTargets = 4;
  // Panel codes.
  static constexpr int kPanelOpen = 0;
  static constexpr int kPanelScore = 2;
  static constexpr int kPanelArrows = 3;
  static constexpr int kPanelResult = 5;
  static constexpr int kPanelTime = 6;

  CShootingSceneController();
  ~CShootingSceneController() override;

  void setActive() override;
  // 0xAAAA starts a game.
  int SetParam(int code, void* param) override;
  int Process(TOUCH_EVENT_INFO* event) override;
  int newNetPackage(void* packet) override;
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  int DoShow() override;
  int DoLoad() override;
  // The end-of-game box was answered.
  void MessageBoxCallBack(int msgId, int button) override;

  void GameReset();
  void BeginGame();
  void EndGame();

  bool IsRunning() const { return m_bRunning; }
  int Score() const { return m_iScore; }
  int ArrowsLeft() const { return m_iArrowsLeft; }
  int GameTime() const { return m_iGameTime; }
  uint32_t StartTime() const { return m_dwStartTime; }
  float AimAngle() const { return m_fAimAngle; }
  int AimDegrees() const { return m_iAimDegrees; }
  bool AimPending() const { return m_bTapDown; }
  CMyPos BowAnchor() const { return m_posBow; }
  int PanelHandle() const { return m_hPanel; }
  const std::vector<ARROW_INFO>& Arrows() const { return m_arrows; }
  const std::vector<WINE_BOMB>& Bombs() const { return m_bombs; }
  const WINE_BULL& Target(int i) const { return m_targets[i]; }
  const SHOOT_FRAME_INFO& LastFrame() const { return m_frame; }

  // Device constants: the tablet column on a 1024-wide screen.
  static int TargetSpacing();
  static int TargetHalfSize();
  static int HitHalfWidth();
  static int FlightTime();
  static int FirstRiseMs(int speed);

  // The path of an aim from the bow anchor at the touch (x, y) (y-up),
  // with its angle and reach, as the scene computes it; exposed so the
  // path can be checked on its own.
  static void BuildTrace(const CMyPos& bow, int x, int y, int screenWidth, ARROW_INFO& arrow);

 private:
  // Aims the ready arrow at a touch; shoots it on a release.
  void Aim(const TOUCH_EVENT_INFO& event);
  void Shoot();
  void CreateWineBull();
  void ShowTargets();
  void ShowWineBomb();
  void ShowManAndArrow();
  void FlyArrowAndTrace();
  void ShowRemainTime();
  void Panel(int code, intptr_t value);
  void ReleasePictures();

  int m_hPanel = 0;
  bool m_bRunning = false;
  uint32_t m_dwStartTime = 0;
  int m_iArrowsLeft = kArrows;
  int m_iScore = 0;
  int m_iGameTime = 0;
  float m_fAimAngle = 0.0f;
  int m_iAimDegrees = 180;
  CMyPos m_posBow;
  bool m_bTapDown = false;      // an aim waits for its release
  uint32_t m_dwLastTimeReport = 0;
  int m_result[2] = {0, 0};     // score, game time: what EndGame hands the panel
  std::vector<ARROW_INFO> m_arrows;
  std::vector<WINE_BOMB> m_bombs;
  WINE_BULL m_targets[kTargets];
  SHOOT_FRAME_INFO m_frame;

  std::unique_ptr<IImageObj> m_imgArrow;
  std::unique_ptr<IImageObj> m_imgTimeBar;
  IImageObj* m_atlas[4] = {nullptr, nullptr, nullptr, nullptr};  // the resource manager's
  tagRECT m_atlasRect[4] = {};
  enum { PIC_BG, PIC_BODY, PIC_ARM1, PIC_ARM2, PIC_ARROW, PIC_BOW, PIC_TIMEBAR, PIC_COUNT };
  std::unique_ptr<IImageObj> m_pics[PIC_COUNT];
};
