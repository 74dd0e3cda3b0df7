/*
 * Runs the archery game: touches aim and shoot, and each DoShow call both moves a running game on
 * and draws it. Process turns a press left of and below the bow into a trace and the release into
 * a flying arrow, which FlyArrowAndTrace moves along that trace, counting hits and ending the
 * game. Targets go through a cycle of rising and sinking by timed actions, being hit, bursting and
 * coming back. Game positions have y growing upwards from the bottom edge, while drawing and
 * touches count from the top, hence the h - y terms.
 */
#include "minigames/ShootingSceneController.h"

#include <algorithm>
#include <cmath>

#include "core/GameRandom.h"
#include "core/ImageObj.h"
#include "core/SoundController.h"
#include "core/SysResManager.h"
#include "core/SystemObj.h"
#include "engine/BaseFunc.h"
#include "engine/GameDataSet.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "ui/UI.h"
#include "ui/UIServices.h"

namespace shooting_scene {

const char kAniFile[] = "./ani/minigame.ani";
const char kArrowPicture[] = "data/minigame/arrow.png";
const char kTimeBarPicture[] = "data/minigame/timebar.png";
const char kMusic[] = "sound/shootingback.mp3";
const char kSoundShot[] = "sound/arrow.wav";
const char kSoundHit[] = "sound/crack.wav";
const char kSoundCheer[] = "sound/cheer.wav";
constexpr int kTextGameOver = 57084014;
const unsigned kTargetAtlas = 63;
// Shooting is allowed up to a quarter turn's half, the dots turn red beyond
// a third of a half turn; both with pi taken as 3.1415926.
const double kShootLimit = 0.78539815;
const double kDotLimit = 1.0471975333;
const double kPi = 3.1415926;
const uint32_t kDotValid = 0x44FFFFFFu;
const uint32_t kDotInvalid = 0x44FF0000u;
const uint32_t kTimeBarGround = 0xFF222222u;
const uint32_t kScoreFrame = 0x66888800u;
const int kArrowHalfLength = 29;

// Indexed by the PIC_ values, so the order must follow that enum.
const char* const kSections[] = {"BGbulls", "bulls", "arm1", "arm2", "arrow", "bow", "timeBar"};

int ScreenW() { return getSysResManager()->getScreenWidth(); }
int ScreenH() { return getSysResManager()->getScreenHeight(); }
void* AsParam(intptr_t value) { return reinterpret_cast<void*>(value); }

// A picture at its own size with its top-left corner at (x, y), turned by
// degrees (0: not turned).
void ShowPicture(IImageObj* picture, int x, int y, int degrees) {
  if (picture) picture->ShowEx(x, y, nullptr, 0, 0, 0, 0, degrees);
}

}  // namespace shooting_scene

CShootingSceneController::CShootingSceneController() { initScene(SCENE_ARCHERY, false); }

CShootingSceneController::~CShootingSceneController() {
  // The actions call back into this scene, so they have to end before it goes.
  for (WINE_BULL& target : m_targets) IActionManager::KillAction(target.pAction);
}

int CShootingSceneController::TargetSpacing() { return isIPAD() ? 80 : 50; }
int CShootingSceneController::TargetHalfSize() { return isIPAD() ? 30 : 25; }
int CShootingSceneController::HitHalfWidth() { return isIPAD() ? 30 : 20; }
int CShootingSceneController::FlightTime() { return isIPAD() ? 1400 : 700; }
// Only the first rise differs by device: at speed 15 it takes 1500 ms, or 4500 on an iPad, while
// later trips take speed * 100 on both.
int CShootingSceneController::FirstRiseMs(int speed) { return speed * (isIPAD() ? 300 : 100); }

void CShootingSceneController::Panel(int code, intptr_t value) {
  if (m_hPanel > 0) GetUI()->SetParam(m_hPanel, code, shooting_scene::AsParam(value));
}

void CShootingSceneController::setActive() {
  // The first activation loads the scene record and its dialog set (the
  // panel), which DoLoad follows; later ones only renew the pictures.
  if (IsLoaded()) {
    DoLoad();
  } else {
    Load();
  }
  CBaseSceneController::setActive();
  if (ISoundController* sound = getSoundCtroller()) sound->playMusic(shooting_scene::kMusic);
  m_hPanel = GetUI()->CreateDialog(kDlgPanel, 0);
  Panel(kPanelOpen, 1);
  m_bRunning = false;
  GameReset();
}

int CShootingSceneController::SetParam(int code, void* param) {
  if (code == kCodeBegin) {
    BeginGame();
    return 1;
  }
  return CBaseSceneController::SetParam(code, param);
}

int CShootingSceneController::newNetPackage(void* packet) { return CBaseSceneController::newNetPackage(packet); }

void CShootingSceneController::ReleasePictures() {
  m_imgArrow.reset();
  m_imgTimeBar.reset();
  for (auto& picture : m_pics) picture.reset();
  // Atlas frames are borrowed pointers and are only forgotten, while the pictures above are owned
  // and released.
  for (IImageObj*& frame : m_atlas) frame = nullptr;
}

int CShootingSceneController::DoLoad() {
  ReleasePictures();
  m_imgArrow.reset(CreateImgObject(shooting_scene::kArrowPicture));
  m_imgTimeBar.reset(CreateImgObject(shooting_scene::kTimeBarPicture));
  for (int i = 0; i < 4; ++i) {
    IImageObj* image = nullptr;
    tagRECT rect{};
    // Frame 0 is the target and 1 to 3 are the burst. A frame that cannot be had stays null and is
    // skipped when drawing.
    if (getSysResManager()->getSpriteAtlasFrame(shooting_scene::kTargetAtlas, i, image, rect)) {
      m_atlas[i] = image;
      m_atlasRect[i] = rect;
    }
  }
  for (int i = 0; i < PIC_COUNT; ++i) {
    const char* section = shooting_scene::kSections[i];
    std::unique_ptr<IAniObj> ani(CreateAniObject(shooting_scene::kAniFile, section));
    if (!ani) continue;
    m_pics[i].reset(ani->GetImageObj(0));
    // The scene draws these frames for as long as it lives, through its own
    // objects that the cache does not see: kept in the cache for good, they
    // are never released under a running game.
    if (m_pics[i]) GameDataSetQuery()->GetDataAni(shooting_scene::kAniFile, section, 0, kKeepForever);
  }
  return 1;
}

void CShootingSceneController::GameReset() {
  const int h = shooting_scene::ScreenH();
  m_iGameTime = 0;
  m_fAimAngle = 0.0f;
  m_dwStartTime = TimeGetTime();
  m_iArrowsLeft = kArrows;
  m_iScore = 0;
  if (isIPAD()) {
    m_posBow = CMyPos{135, h / 2 - 240};
  } else {
    m_posBow = CMyPos{80, h / 2 - 60};
  }
  // The first target is due at once, the others after 300 to 799, 1100 to 1599 and 1900 to 2399
  // ms, so they rise one after another.
  m_targets[0].iNextAppear = static_cast<int>(TimeGetTime());
  m_targets[1].iNextAppear = static_cast<int>(TimeGetTime()) + 300 + GameRand() % 500;
  m_targets[2].iNextAppear = static_cast<int>(TimeGetTime()) + 1100 + GameRand() % 500;
  m_targets[3].iNextAppear = static_cast<int>(TimeGetTime()) + 1900 + GameRand() % 500;
  for (WINE_BULL& target : m_targets) {
    target.iAppear = -1;
    IActionManager::KillAction(target.pAction);
  }
  m_arrows.clear();
  // The list ends with the arrow waiting on the bow, marked by iShotTime -1, which Aim gives its
  // trace and Shoot releases; a flying one stands before it.
  m_arrows.push_back(ARROW_INFO());
  m_bombs.clear();
  Panel(kPanelScore, m_iScore);
}

void CShootingSceneController::BeginGame() {
  m_bRunning = true;
  GameReset();
}

void CShootingSceneController::EndGame() {
  m_bRunning = false;
  m_result[0] = m_iScore;
  m_result[1] = m_iGameTime;
  // The result goes out before GameReset clears the score and time. m_result is a member, so the
  // pointer stays valid after this call.
  if (m_hPanel > 0) GetUI()->SetParam(m_hPanel, kPanelResult, m_result);
  GameReset();
}

void CShootingSceneController::MessageBoxCallBack(int, int) { EndGame(); }

// Works out the arc of a slingshot throw: the further the touch is from the bow, the faster the
// arrow, under a gravity of 10. The points are relative to the bow, about one per horizontal
// pixel, and stored backwards: the far end at index 0, the apex at n, the bow last. For a bow at
// (80, 100) and a touch at (47, 85), vx is 33 and vy 15, so a is 49.5, n is 49, the apex height is
// 11 and the trace has 98 points.
void CShootingSceneController::BuildTrace(const CMyPos& bow, int x, int y, int screenWidth, ARROW_INFO& arrow) {
  arrow.vecTrace.clear();
  // Needs x below bow.x, or the divisor could be zero; Aim lets only such touches through. With y
  // below bow.y too, the angle lies between 0 and a quarter turn.
  const float angle = atanf(static_cast<float>(bow.y - y) / static_cast<float>(bow.x - x));
  arrow.fAngle = angle;
  const int dx = x - bow.x;
  const int dy = y - bow.y;
  const float pull = sqrtf(static_cast<float>(dy * dy + dx * dx));
  const float vx = static_cast<float>(pull * std::cos(static_cast<double>(angle)));
  const float vy = static_cast<float>(pull * std::sin(static_cast<double>(angle)));
  // The apex's horizontal distance and height.
  const float a = static_cast<float>((0 - vy) * vx / -10.0);
  const int apexX = static_cast<int>(a + static_cast<float>(bow.x));
  const int n = apexX - bow.x;
  int largest = n;
  if (n > 0) {
    const float t = static_cast<float>(n) / vx;
    const int h = static_cast<int>(t * t * -10.0f * -0.5f + 0.0f);
    // The fill already puts the apex at index n, which the loop from k = 1 leaves alone. Each k
    // then sets the points of equal height on both sides of it.
    arrow.vecTrace.assign(static_cast<size_t>(2 * n), CMyPos{n, h});
    for (int k = 1; k <= n; ++k) {
      const float s = static_cast<float>(k) / vx;
      const float drop = s * s * -10.0f * -0.5f + 0.0f;
      const int py = static_cast<int>(static_cast<float>(h) - drop);
      if (n - k >= 0 && n - k < 2 * n) {
        const int px = static_cast<int>(a + static_cast<float>(k));
        arrow.vecTrace[n - k] = CMyPos{px, py};
        largest = std::max(largest, px);
      }
      if (n + k < 2 * n) {
        const int px = static_cast<int>(a - static_cast<float>(k));
        arrow.vecTrace[n + k] = CMyPos{px, py};
        largest = std::max(largest, px);
      }
    }
  }
  // The far end must reach the middle of the screen: with the numbers above, 98 + 80 = 178 falls
  // short of 240 on a screen 480 wide.
  arrow.bReaches = largest + bow.x >= screenWidth / 2;
}

int CShootingSceneController::Process(TOUCH_EVENT_INFO* event) {
  CBaseSceneController::Process(event);
  if (!m_bRunning || !event) return 1;
  if (event->iTouchCount == 1 && event->iState != TOUCH_ENDED && !event->vecTouchPos.empty()) Aim(*event);
  // m_bTapDown stays set until Shoot gets past its one-arrow check, so an early release can still
  // fire on a later event.
  if (m_bTapDown && IsTapUp()) Shoot();
  return 1;
}

void CShootingSceneController::Aim(const TOUCH_EVENT_INFO& event) {
  const CMyPos& touch = event.vecTouchPos[0].posCur;
  const int x = touch.x;
  const int y = shooting_scene::ScreenH() - touch.y;
  if (!(x < m_posBow.x && y < m_posBow.y)) return;
  for (ARROW_INFO& arrow : m_arrows) {
    if (arrow.iShotTime != -1) continue;
    m_bTapDown = true;
    BuildTrace(m_posBow, x, y, shooting_scene::ScreenW(), arrow);
    m_fAimAngle = arrow.fAngle;
    return;
  }
}

void CShootingSceneController::Shoot() {
  // One arrow flies at a time: the release waits, its aim kept.
  if (m_arrows.size() > 1) return;
  m_bTapDown = false;
  if (m_arrows.empty()) return;
  ARROW_INFO& ready = m_arrows.front();
  const double angle = ready.fAngle;
  // A refused shot costs nothing: the arrow stays on the bow with its trace. The angle limit is 45
  // degrees.
  if (ready.vecTrace.empty() || !ready.bReaches || !(angle > 0 && angle <= shooting_scene::kShootLimit) ||
      m_iArrowsLeft <= 0)
    return;
  // The writes through ready come before push_back, since growing the list may move its elements.
  // The new arrow can be aimed while this one flies.
  ready.iShotTime = static_cast<int>(TimeGetTime());
  ready.iHits = 0;
  ready.iFlightTime = FlightTime();
  m_arrows.push_back(ARROW_INFO());
  --m_iArrowsLeft;
  Panel(kPanelArrows, m_iArrowsLeft);
  if (ISoundController* sound = getSoundCtroller()) sound->playSound(shooting_scene::kSoundShot);
}

void CShootingSceneController::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  CBaseSceneController::ActionCallBack(action, pos, finished);
  for (WINE_BULL& target : m_targets) {
    if (!action || target.pAction != action) continue;
    target.pos = CMyPos{pos.x, pos.y};
    if (finished) {
      // Turning y into -y makes a target swing between its top and the same distance below the
      // bottom edge; each trip needs a new action.
      IActionManager::KillAction(target.pAction);
      // A present target turns back; a hit one stays where it ended.
      if (target.iAppear != -1)
        target.pAction = get_MoveAction_2D(target.pos.x, target.pos.y, target.pos.x, -target.pos.y,
                                           target.iSpeed * 100, this, SPEED_EASE_IN_OUT, false);
    }
    return;
  }
}

void CShootingSceneController::CreateWineBull() {
  const int w = shooting_scene::ScreenW();
  const int h = shooting_scene::ScreenH();
  for (int i = 0; i < kTargets; ++i) {
    WINE_BULL& target = m_targets[i];
    const int now = static_cast<int>(TimeGetTime());
    // -1 means that no appearance is due: the target is out or its burst still runs, and
    // ShowWineBomb sets the next time.
    if (target.iNextAppear == -1 || target.iNextAppear > now) continue;
    target.iAppear = now;
    const int rise = h / 2 + GameRand() % 30 + 20;
    const int x = w / 2 + 60 + i * TargetSpacing();
    target.pos = CMyPos{x, -rise};
    target.iSpeed = GameRand() % 5 + 15;
    IActionManager::KillAction(target.pAction);
    target.pAction = get_MoveAction_2D(x, -rise, x, rise, FirstRiseMs(target.iSpeed), this, SPEED_EASE_IN_OUT, false);
    target.iNextAppear = -1;
  }
}

void CShootingSceneController::ShowTargets() {
  IImageObj* picture = m_atlas[0];
  if (!picture) return;
  const int h = shooting_scene::ScreenH();
  const int s = TargetHalfSize();
  for (const WINE_BULL& target : m_targets) {
    if (target.iAppear == -1) continue;
    picture->ShowEx(target.pos.x - s, h - target.pos.y - s, &m_atlasRect[0], static_cast<unsigned>(2 * s),
                    static_cast<unsigned>(2 * s), 0, 0, 0);
  }
}

void CShootingSceneController::ShowWineBomb() {
  const int h = shooting_scene::ScreenH();
  const int s = TargetHalfSize();
  // Goes backwards, so that erasing a burst does not shift those still to be visited.
  for (size_t i = m_bombs.size(); i-- > 0;) {
    const uint32_t now = TimeGetTime();
    const WINE_BOMB bomb = m_bombs[i];
    // Each burst picture lasts 200 ms: at 450 ms f is 2 and frame 3 shows. From 600 ms the burst
    // is over and its target is due again in 500 to 799 ms.
    const uint32_t f = (now - bomb.dwStart) / 200;
    if (f <= 2) {
      if (IImageObj* picture = m_atlas[f + 1])
        picture->ShowEx(bomb.x - s, h - bomb.y - s, &m_atlasRect[f + 1], static_cast<unsigned>(2 * s),
                        static_cast<unsigned>(2 * s), 0, 0, 0);
      continue;
    }
    m_targets[bomb.iTarget].iNextAppear = static_cast<int>(now) + 500 + GameRand() % 300;
    m_bombs.erase(m_bombs.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CShootingSceneController::ShowManAndArrow() {
  const int h = shooting_scene::ScreenH();
  // The sign flips because the aim is measured with y upwards and the screen has y downwards: 0.5
  // radians gives -28.
  m_iAimDegrees = static_cast<int>(-180 * m_fAimAngle / shooting_scene::kPi);
  const bool small = h <= 480;
  const int dx = small ? 0 : 50;
  const int dy = small ? 0 : 50;
  shooting_scene::ShowPicture(m_pics[PIC_BODY].get(), 14 + dx, h - 122 - dy, 0);
  shooting_scene::ShowPicture(m_pics[PIC_ARM1].get(), 79 + dx, h - 107 - dy, m_iAimDegrees);
  shooting_scene::ShowPicture(m_pics[PIC_ARROW].get(), 60 + dx, h - 105 - dy, m_iAimDegrees);
  shooting_scene::ShowPicture(m_pics[PIC_BOW].get(), 64 + dx, h - 131 - dy, m_iAimDegrees);
  shooting_scene::ShowPicture(m_pics[PIC_ARM2].get(), 62 + dx, h - 110 - dy, m_iAimDegrees);
  if (m_bRunning) ShowRect(10, 35, 360, 60, shooting_scene::kScoreFrame);
}

void CShootingSceneController::FlyArrowAndTrace() {
  const int h = shooting_scene::ScreenH();
  const int r = HitHalfWidth();
  const bool lifted = IsTapUp();
  std::vector<size_t> landed;
  for (size_t n = 0; n < m_arrows.size(); ++n) {
    ARROW_INFO& arrow = m_arrows[n];
    const uint32_t now = TimeGetTime();
    if (arrow.iShotTime == -1) {
      if (lifted) continue;
      const double angle = arrow.fAngle;
      const bool valid = angle > 0 && angle <= shooting_scene::kDotLimit && m_iArrowsLeft > 0 && arrow.bReaches;
      const uint32_t colour = valid ? shooting_scene::kDotValid : shooting_scene::kDotInvalid;
      for (size_t k = 1; k < arrow.vecTrace.size(); k += 20) {
        const CMyPos& p = arrow.vecTrace[k];
        const SHOOT_FRAME_INFO::Dot dot{m_posBow.x + p.x - 2, h - (m_posBow.y + p.y) - 2, m_posBow.x + p.x + 2,
                                        h - m_posBow.y - p.y + 2, colour};
        ShowBlock(dot.left, dot.top, dot.right, dot.bottom, dot.colour);
        m_frame.dots.push_back(dot);
      }
      continue;
    }
    const int size = static_cast<int>(arrow.vecTrace.size());
    const uint32_t elapsed = now - static_cast<uint32_t>(arrow.iShotTime);
    // Steps grow with time while the trace runs backwards, hence index = size - step. With 200
    // points and 700 ms of flight, 350 ms give step 99 and index 101, near the apex; at 700 ms
    // step is 199 and the arrow lands.
    const int step = static_cast<int>(static_cast<float>(size) * static_cast<float>(elapsed) /
                                          static_cast<float>(arrow.iFlightTime) -
                                      1.0f);
    const int index = size - step;
    if (index > 0 && index < size - 1) {
      // The range check above needs at least three points, so half is not zero. The tilt goes from
      // the shot angle at the bow through level at half to its negative at the far end.
      const int half = (size - 1) / 2;
      const float tilt = index > half ? static_cast<float>(index - half) * arrow.fAngle / static_cast<float>(half)
                                      : -static_cast<float>(half - index) * arrow.fAngle / static_cast<float>(half);
      const CMyPos& p = arrow.vecTrace[static_cast<size_t>(index)];
      SHOOT_FRAME_INFO::Arrow drawn;
      drawn.x = m_posBow.x + p.x - shooting_scene::kArrowHalfLength;
      drawn.y = h - (p.y + m_posBow.y) - 5;
      drawn.rotation = static_cast<int>(tilt * 180 / -shooting_scene::kPi);
      // The tip, not the middle of the arrow, decides a hit; it is kept with y upwards like the
      // target positions.
      drawn.tipX = static_cast<int>(m_posBow.x + p.x + std::cos(static_cast<double>(tilt)) * 29.0);
      drawn.tipY = static_cast<int>(m_posBow.y + p.y + std::sin(static_cast<double>(tilt)) * 29.0);
      if (m_imgArrow) m_imgArrow->ShowEx(drawn.x, drawn.y, nullptr, 58, 10, 0, 0, drawn.rotation);
      m_frame.arrows.push_back(drawn);
      for (int i = 0; i < kTargets; ++i) {
        WINE_BULL& target = m_targets[i];
        if (target.iAppear == -1) continue;
        const int X = target.pos.x, Y = target.pos.y;
        if (drawn.tipX < X - r || drawn.tipX > X + r || drawn.tipY < Y - r || drawn.tipY > Y + r) continue;
        m_bombs.push_back(WINE_BOMB{X, Y, now, i});
        // Taken off at once, so the target is neither drawn nor hit again before its burst ends;
        // the index stored in the burst lets it schedule the return.
        target.iAppear = -1;
        ++arrow.iHits;
        ++m_iScore;
        Panel(kPanelScore, m_iScore);
        if (ISoundController* sound = getSoundCtroller()) {
          sound->playSound(shooting_scene::kSoundHit);
          if (arrow.iHits > 1) sound->playSound(shooting_scene::kSoundCheer);
        }
        break;
      }
    }
    if (step >= size - 1) landed.push_back(n);
  }
  // Erased from the back, so the collected indexes stay right. Three hits score 3 in flight and 2
  // more here, 5 in all.
  for (size_t k = landed.size(); k-- > 0;) {
    const ARROW_INFO& arrow = m_arrows[landed[k]];
    // Every target after the first of one arrow counts twice.
    if (arrow.iHits > 1) {
      m_iScore += arrow.iHits - 1;
      Panel(kPanelScore, m_iScore);
    }
    m_arrows.erase(m_arrows.begin() + static_cast<std::ptrdiff_t>(landed[k]));
  }
  const uint32_t now = TimeGetTime();
  const uint32_t played = now - m_dwStartTime;
  // The waiting arrow is still in the list, so size 1 means that none flies. The last arrow can
  // thus finish its flight unless the time runs out.
  if ((m_arrows.size() <= 1 && m_iArrowsLeft == 0) || played > static_cast<uint32_t>(kGameMs - 1)) {
    m_iGameTime = static_cast<int>(std::min<uint32_t>(played, kGameMs));
    // The arrows the game used, also when the clock ended it with some left.
    Panel(kPanelArrows, m_iArrowsLeft);
    // Cleared before the box opens, so that later frames do not open another.
    m_bRunning = false;
    SysMessageBox(HudText(shooting_scene::kTextGameOver), 0, this, nullptr, nullptr);
  }
}

void CShootingSceneController::ShowRemainTime() {
  const int w = shooting_scene::ScreenW();
  const int h = shooting_scene::ScreenH();
  const uint32_t now = TimeGetTime();
  ShowBlock(w - 12, 2, w - 2, h - 2, shooting_scene::kTimeBarGround);
  // Rounded up to steps of 5: 31 percent played covers 35 percent, which on a screen 320 high
  // hides the bar from y 2 to 112.
  uint32_t pct = (now - m_dwStartTime) * 100u / static_cast<uint32_t>(kGameMs);
  if (pct % 5 != 0) pct += 5 - pct % 5;
  pct = std::min<uint32_t>(pct, 100);
  if (m_imgTimeBar) m_imgTimeBar->ShowEx(w - 12, 2, nullptr, 10, static_cast<unsigned>(h - 4), 0, 0, 0);
  ShowBlock(w - 12, 2, w - 2, static_cast<int>(static_cast<float>(h - 4) * pct / 100.0) + 2,
            shooting_scene::kTimeBarGround);
  // Sends at most one time message per 100 ms. A late frame can make the value negative, which the
  // panel shows as zero.
  if (now - m_dwLastTimeReport > 99) {
    m_dwLastTimeReport = now;
    Panel(kPanelTime, static_cast<intptr_t>(m_dwStartTime) + kGameMs - static_cast<intptr_t>(now));
  }
  // The game ended in this frame: the time it left, not the clock's count.
  if (!m_bRunning) Panel(kPanelTime, kGameMs - m_iGameTime);
}

int CShootingSceneController::DoShow() {
  m_frame = SHOOT_FRAME_INFO();
  if (IImageObj* bg = m_pics[PIC_BG].get())
    bg->ShowEx(0, 0, nullptr, static_cast<unsigned>(shooting_scene::ScreenW()),
               static_cast<unsigned>(shooting_scene::ScreenH()), 0, 0, 0);
  ShowManAndArrow();
  // Tested once, so the frame in which the game ends still reaches ShowRemainTime, which must run
  // after FlyArrowAndTrace to send the final time.
  if (m_bRunning) {
    CreateWineBull();
    ShowTargets();
    ShowWineBomb();
    FlyArrowAndTrace();
    ShowRemainTime();
  }
  return 1;
}
