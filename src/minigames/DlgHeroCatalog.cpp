/*
 * Runs the picture-matching game as a small state machine driven by server replies, button clicks
 * and one timer. A plays reply makes the game ready, a begin reply puts it in play, and StartGame
 * deals a round and starts the timer. OnTimer reveals the picture until the deadline, while
 * RefWndPro judges taps; both end a round through SetGameOver, which books it once and brings back
 * the button for the next. After the last round the counts are sent, and the server's answer opens
 * the result page.
 */
#include "minigames/DlgHeroCatalog.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "core/GameRandom.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SpriteManage.h"
#include "core/SysEvents.h"
#include "engine/BaseFunc.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/MySprite.h"
#include "ui/UI.h"
#include "ui/UIRenderer.h"

REGISTER_DIALOG(CDlgHeroCatalog, CDlgHeroCatalog::IDD);

// Indexing these arrays at run time needs them to exist in memory, so they are defined here once
// for language modes in which static constexpr members are not implicitly inline.
constexpr int CDlgHeroCatalog::kSlotIds[];
constexpr int CDlgHeroCatalog::kLabelIds[];
constexpr int CDlgHeroCatalog::kDecorIds[];

namespace dlg_hero_catalog {

const char kHighlightFrame[] = "influence_kingheadmaskbg";
const char kCounterMark[] = "sea_paintlocus";
const int kOpPlaysReply = 2602;
const int kOpBeginReply = 2604;
const int kOpResultReply = 2606;
// Picture numbers the deal draws from; the two ends of the draw's range
// fall on the nearest picture.
const int kDrawRange = 80;
const int kFirstPicture = 1;
const int kLastPicture = 78;

const char* Text(int id) { return getIMultLangController()->get_SysResStringByID(id); }

void SetNumber(CCtrlStatic& text, int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  text.SetWindowTextWithUTF8(buffer);
}

// Frame number of a sprite onto an image control; the control is left
// without a picture when the sprite has no such frame.
bool ShowFrame(CMySprite* sprite, int frame, tagRECT& rect) {
  // Only the rectangle is worked out here; the callers put the picture, or null, on their control.
  rect = tagRECT{0, 0, 0, 0};
  if (!sprite || !sprite->GetImageObj() || !sprite->GetFrameRect(frame, &rect)) return false;
  // Sprite frames end inclusive; the image takes the end past the last pixel.
  ++rect.right;
  ++rect.bottom;
  return true;
}

}  // namespace dlg_hero_catalog

// The border is kept for DoPaintBackground, which places the picture inside it.
void CScrollImage::SetImageStayBoder(IImageObj* image, tagRECT& source, K5_RECT border, bool stretch) {
  SetImage(image, source, stretch);
  m_border = border;
}

// Without a show rectangle the background and the whole picture are painted. With one, the control
// is split at a line: background and picture below it, the frame above. The picture is placed at
// its full size in both cases and merely clipped, so it is uncovered and not stretched as the line
// moves.
void CScrollImage::DoPaintBackground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                     const K5_POS& view) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  // With insets 6, 10, 7, 9 a control of 100 by 200 has its picture from (6, 10) to (93, 191).
  const K5_RECT picture = {m_border.left, m_border.top, w - m_border.right, h - m_border.bottom};
  if (!m_bShowRect) {
    CWndObject::DoPaintBackground(screenOrigin, clip, rect, view);
    if (m_pImage) DrawImgWithImageInterfaceEx(m_pImage, m_rcSrc, screenOrigin, clip, rect, {0, 0}, picture, true);
    return;
  }
  // The line the picture is revealed up to, in the control's coordinates.
  const int line = std::max(m_rcShowClip.top, static_cast<int>(m_border.top));
  K5_RECT below;
  if (RectIntersect(clip, K5_RECT{0, line, w, h}, below)) CWndObject::DoPaintBackground(screenOrigin, below, rect, view);
  K5_RECT above;
  const char* frame = GetBgAni();
  // The frame is moved down until its top inset ends at the line. With the line at 60 and an inset
  // of 10 it starts at 50, and the clip at 60 leaves just its upper edge showing.
  if (frame && RectIntersect(clip, K5_RECT{0, 0, w, line}, above))
    DrawImgNineSquareEx(frame, screenOrigin, above, rect, {0, 0}, K5_RECT{0, line - m_border.top, w, line - m_border.top + h});
  K5_RECT shown;
  if (m_pImage && RectIntersect(clip, K5_RECT{0, line, w, h - m_border.bottom}, shown))
    DrawImgWithImageInterfaceEx(m_pImage, m_rcSrc, screenOrigin, shown, rect, {0, 0}, picture, true);
}

CDlgHeroCatalog::CDlgHeroCatalog() = default;

// The timer was set with this dialog as its target, so it must not outlive it.
CDlgHeroCatalog::~CDlgHeroCatalog() { KillRoundTimer(); }

// 0 stands for no timer, which makes repeated calls harmless.
void CDlgHeroCatalog::KillRoundTimer() {
  if (m_iTimer != 0) getSysEvents()->killTimer(m_iTimer);
  m_iTimer = 0;
}

void CDlgHeroCatalog::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_BTN_BUY, m_btnBuy);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_FREE, m_stFree);
  DDX_Control(data, IDC_STATIC_BOUGHT, m_stBought);
  DDX_Control(data, IDC_BTN_BEGIN, m_btnBegin);
  DDX_Control(data, IDC_IMG_PICTURE, m_imgPicture);
  DDX_Control(data, IDC_STATIC_ROUNDS, m_stRounds);
  DDX_Control(data, IDC_STATIC_SPARE, m_stSpare);
  DDX_Control(data, IDC_STATIC_FAST, m_stFast);
  DDX_Control(data, IDC_STATIC_TIMELY, m_stTimely);
  DDX_Control(data, IDC_STATIC_MISSED, m_stMissed);
  DDX_Control(data, IDC_IMG_TIMEBAR, m_imgTimeBar);
  DDX_Control(data, IDC_STATIC_TOTAL, m_stTotal);
  for (int i = 0; i < 9; ++i) DDX_Control(data, kLabelIds[i], m_stLabels[i]);
  for (int i = 0; i < 17; ++i) DDX_Control(data, kDecorIds[i], m_imgDecor[i]);
  for (int i = 0; i < kSlots; ++i) DDX_Control(data, kSlotIds[i], m_imgSlots[i]);
}

void CDlgHeroCatalog::BindEvent() {
  m_btnBegin.m_OnClick.bind(this, &CDlgHeroCatalog::OnBtnBeginBtnClick);
  m_btnBuy.m_OnClick.bind(this, &CDlgHeroCatalog::OnBtnBuyBtnClick);
  m_btnClose.m_OnClick.bind(this, &CDlgHeroCatalog::OnBtnCloseBtnClick);
}

bool CDlgHeroCatalog::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stTotal.SetWindowTextWithUTF8("");
  // The reveal calculations start from these saved rectangles.
  m_rcTimeBar = m_imgTimeBar.GetClientRect();
  m_rcPicture = m_imgPicture.GetClientRect();
  // Guards the one-time setup: once both sprites are found, a further call neither creates the
  // highlight again nor asks for the plays.
  if (!m_pBig || !m_pSmall) {
    // Slot 1 just lends its rectangle; a tap moves the highlight to the slot tapped.
    m_imgHighlight.Create(m_imgSlots[1].GetClientRect(), 0, this);
    m_imgHighlight.SetBgAni(dlg_hero_catalog::kHighlightFrame, enBGMODE_STRETCH, 0);
    m_imgHighlight.SetVisible(false);
    m_pBig = GetSpriteManage()->GetSpriteViaID(kBigSprite);
    m_pSmall = GetSpriteManage()->GetSpriteViaID(kSmallSprite);
    if (m_pBig) m_pBig->SetSpriteId(1);
    if (m_pSmall) m_pSmall->SetSpriteId(1);
    getNetDataCenter()->SendOP(kOpPlays, nullptr);
  }
  return true;
}

void CDlgHeroCatalog::DoShow(bool show) {
  CMyDialog::DoShow(show);
  // The state stays at none until the server has replied, so showing the dialog repeats a request
  // that is still unanswered.
  if (show && m_iState == STATE_NONE) getNetDataCenter()->SendOP(kOpPlays, nullptr);
}

// Gives 0 for a slot out of range or not yet dealt. Dealt pictures start at 1, so 0 cannot match a
// round's target.
int CDlgHeroCatalog::SlotPicture(int slot) const {
  if (slot < 0 || slot >= kSlots) return 0;
  const auto it = m_slotPictures.find(kSlotIds[slot]);
  return it == m_slotPictures.end() ? 0 : it->second;
}

void CDlgHeroCatalog::ShowCounters(bool clearHighlight) {
  const struct {
    CCtrlStatic& label;
    int text;
    int count;
  } counters[] = {{m_stFast, kTextFast, m_iFast}, {m_stTimely, kTextTimely, m_iTimely},
                  {m_stMissed, kTextMissed, m_iMissed}};
  for (const auto& c : counters) {
    // Takes off the mark that the last finished round left on its counter.
    if (clearHighlight) c.label.SetBgAni("", enBGMODE_STRETCH, 0);
    c.label.SetWindowTextWithUTF8((std::string(dlg_hero_catalog::Text(c.text)) + std::to_string(c.count)).c_str());
  }
}

void CDlgHeroCatalog::ShowRoundsLeft(int left) { dlg_hero_catalog::SetNumber(m_stRounds, left); }

void CDlgHeroCatalog::ShowSpare() { dlg_hero_catalog::SetNumber(m_stSpare, m_iSpare); }

void CDlgHeroCatalog::ShowTotal(int ms) { dlg_hero_catalog::SetNumber(m_stTotal, ms / 1000); }

// d is the height of the part on show. With a height of 219, a 9 and b 10, 200 pixels are
// available; after 4,000 of 16,000 ms growing shows 50 of them, and the top lies 59 above the
// bottom. Shrinking, with no insets and a height of 200, leaves 150 at that moment.
void CDlgHeroCatalog::GetDynamicImageRect(const K5_RECT& rect, int elapsed, int total, K5_RECT& source, K5_RECT& dest,
                                          bool grow, int a, int b) {
  const int avail = rect.bottom - a - b - rect.top;
  // Multiplying comes before dividing, because elapsed / total in whole numbers would be 0 until
  // the round's end.
  const int d = grow ? avail * elapsed / total : avail * (total - elapsed) / total;
  const int top = std::max(rect.bottom - a - d, rect.top);
  dest = K5_RECT{rect.left, top, rect.right, rect.bottom};
  source = K5_RECT{0, std::max((rect.bottom - rect.top) - a - d, 0), rect.right - rect.left, rect.bottom - rect.top};
}

// The toolkit draws the part of a control given in the control's own
// coordinates: the band from the revealed line down.
void CDlgHeroCatalog::ShowTimeBar(int elapsed) {
  K5_RECT source, dest;
  GetDynamicImageRect(m_rcTimeBar, elapsed, kRoundMs, source, dest, false, 0, 0);
  const K5_RECT& r = m_rcTimeBar;
  m_imgTimeBar.SetShowRect(K5_RECT{0, dest.top - r.top, r.right - r.left, r.bottom - r.top}, r);
}

void CDlgHeroCatalog::RevealPicture(int elapsed) {
  K5_RECT source, dest;
  // The bottom inset goes in as a and the top one as b, so the reveal starts above the lower
  // border and ends at the upper one.
  GetDynamicImageRect(m_rcPicture, elapsed, kRoundMs, source, dest, true, m_border.bottom, m_border.top);
  const K5_RECT& r = m_rcPicture;
  m_imgPicture.SetShowRect(K5_RECT{0, dest.top - r.top, r.right - r.left, r.bottom - r.top}, r);
}

void CDlgHeroCatalog::SetBigPicture(int number) {
  tagRECT rect;
  if (dlg_hero_catalog::ShowFrame(m_pBig, number, rect)) {
    m_imgPicture.SetImageStayBoder(m_pBig->GetImageObj(), rect, m_border, true);
  } else {
    // Without a usable frame the old picture is taken off, so that it cannot pass for the new one.
    m_imgPicture.SetImageStayBoder(nullptr, rect, m_border, true);
  }
}

// Puts a whole game back to its start but runs no round: counts, spare taps and total time are
// reset and the slots emptied. Until the first deal the big picture shows the current user's icon.
void CDlgHeroCatalog::PrepareGame(int free, int bought) {
  dlg_hero_catalog::SetNumber(m_stFree, free);
  dlg_hero_catalog::SetNumber(m_stBought, bought);
  m_iFast = m_iTimely = m_iMissed = 0;
  m_iSpare = kSpareTaps;
  m_iTotalTime = 0;
  ShowCounters(true);
  ShowRoundsLeft(kRounds - m_iFast - m_iTimely - m_iMissed);
  ShowSpare();
  SetBigPicture(Vela_GLOBAL_DATA::s_CurUser.iIcon);
  for (int i = 0; i < kSlots; ++i) {
    m_slotPictures[kSlotIds[i]] = 0;
    m_imgSlots[i].SetImage(nullptr, tagRECT{0, 0, 0, 0}, true);
  }
  m_btnBegin.SetWindowTextWithUTF8(dlg_hero_catalog::Text(kTextBegin));
  m_btnBegin.ShowWindow(1);
  m_btnBuy.ShowWindow(1);
}

// Starts one round. Spare taps and total time are not reset here because they run through the
// whole game.
void CDlgHeroCatalog::StartGame() {
  m_iRoundStart = static_cast<int>(TimeGetTime());
  // Counts the rounds after this one: 5 in the first round, 0 in the sixth.
  ShowRoundsLeft(kRounds - 1 - m_iFast - m_iTimely - m_iMissed);
  ShowSpare();
  m_iDeadline = m_iRoundStart + kRoundMs;
  InitCatalog();
  ShowCounters(true);
  // Set after the deal, so taps are judged only once the slots and the target belong together.
  m_bRunning = true;
  // One round timer at a time.
  KillRoundTimer();
  m_iTimer = getSysEvents()->setTimer(this, kTickMs, nullptr);
}

// Deals twelve different pictures. The slot of the target is drawn first and whatever picture
// lands there becomes the target, so exactly one slot matches.
void CDlgHeroCatalog::InitCatalog() {
  const int targetSlot = GameRand() % kSlots;
  std::set<int> taken;
  for (int slot = 0; slot < kSlots;) {
    // For draws of 0 to 79, 0 becomes 1 and 79 becomes 78, so the two end pictures come up twice
    // as often as the others.
    int n = GameRand() % dlg_hero_catalog::kDrawRange;
    if (n < dlg_hero_catalog::kFirstPicture) n = dlg_hero_catalog::kFirstPicture;
    if (n > dlg_hero_catalog::kLastPicture) n = dlg_hero_catalog::kLastPicture;
    // A picture already dealt is drawn again without moving to the next slot. With 78 pictures for
    // 12 slots a free one is always left.
    if (!taken.insert(n).second) continue;
    const int id = kSlotIds[slot];
    m_slotPictures[id] = n;
    tagRECT rect;
    if (dlg_hero_catalog::ShowFrame(m_pSmall, n, rect)) {
      m_imgSlots[slot].SetImage(m_pSmall->GetImageObj(), rect, true);
    } else {
      m_imgSlots[slot].SetImage(nullptr, rect, true);
    }
    if (slot == targetSlot) {
      m_iTarget = n;
      // Hidden until the first tick: the last round left the picture fully revealed, and the new
      // target would be seen whole before the reveal starts over.
      m_imgPicture.SetVisible(false);
      SetBigPicture(n);
    }
    ++slot;
  }
}

int CDlgHeroCatalog::OnTimer(int timerId, void*) {
  if (timerId != m_iTimer) return 1;
  if (!m_bRunning) {
    KillRoundTimer();
    return 1;
  }
  const int now = static_cast<int>(TimeGetTime());
  // The deadline itself still belongs to the round, as it does in SetGameOver.
  if (now > m_iDeadline) {
    KillRoundTimer();
    SetGameOver(false);
    // Leaves the bar empty and the picture whole, whatever the last tick showed.
    ShowTimeBar(kRoundMs);
    RevealPicture(kRoundMs);
    return 1;
  }
  const int elapsed = now - m_iRoundStart;
  ShowTotal(m_iTotalTime + elapsed);
  ShowTimeBar(elapsed);
  RevealPicture(elapsed);
  // Comes after RevealPicture, so the picture appears with this tick's show rectangle in force.
  if (!m_imgPicture.IsVisible()) m_imgPicture.SetVisible(true);
  return 1;
}

// Books the round as fast, timely or missed. The running flag lets a round through once, so a tap
// and a timeout cannot both count.
void CDlgHeroCatalog::SetGameOver(bool matched) {
  if (!m_bRunning) return;
  m_bRunning = false;
  // The round's timer ends with the round.
  KillRoundTimer();
  const int now = static_cast<int>(TimeGetTime());
  // Time is capped at the deadline: a tick 20 ms late still adds 16,000 ms. A match at 3,999 ms is
  // fast, at 4,000 timely, and one after the deadline, before a tick has noticed, is missed.
  const int elapsed = std::min(now, m_iDeadline) - m_iRoundStart;
  const bool fast = elapsed <= kFastMs;
  const bool timely = !fast && now <= m_iDeadline;
  m_iTotalTime += elapsed;
  ShowTotal(m_iTotalTime);
  CCtrlStatic* changed = nullptr;
  if (matched && fast) {
    ++m_iFast;
    changed = &m_stFast;
  } else if (matched && timely) {
    ++m_iTimely;
    changed = &m_stTimely;
  } else {
    ++m_iMissed;
    changed = &m_stMissed;
  }
  ShowCounters(false);
  // The marks were cleared when the round started, so only this round's counter carries one.
  changed->SetBgAni(dlg_hero_catalog::kCounterMark, enBGMODE_STRETCH, 0);
  if (m_iFast + m_iTimely + m_iMissed == kRounds) {
    m_btnBegin.SetWindowTextWithUTF8(dlg_hero_catalog::Text(kTextAgain));
    m_iState = STATE_DONE;
    char body[64];
    // Seconds are written from whole numbers, which keeps the decimal point independent of the
    // locale: 45,007 ms gives 45.007. The %03d keeps the zeros after the point; without them it
    // would read 45.7.
    std::snprintf(body, sizeof body, "{\"params\":[%d,%d,%d,%d,%d.%03d]}", m_iFast, m_iTimely, m_iMissed, m_iSpare,
                  m_iTotalTime / 1000, m_iTotalTime % 1000);
    std::printf("%s\n", body);
    getNetDataCenter()->SendOP(kOpResult, body);
  }
  // Shows the answer in full, even when a tap ended the round before the first tick made the
  // picture visible.
  RevealPicture(kRoundMs);
  m_imgPicture.SetVisible(true);
  m_btnBegin.ShowWindow(1);
  m_btnBuy.ShowWindow(1);
}

void CDlgHeroCatalog::OnBtnBeginBtnClick() {
  m_btnBegin.ShowWindow(0);
  m_btnBuy.ShowWindow(0);
  m_imgHighlight.SetVisible(false);
  ShowTimeBar(0);
  // A new game needs the server's leave, so the click sends a request and the reply carries on.
  // Between the rounds of a game under way the next one starts at once, without a request.
  if (m_iState == STATE_DONE || m_iState == STATE_READY) {
    m_stTotal.SetWindowTextWithUTF8("");
    getNetDataCenter()->SendOP(kOpBegin, nullptr);
  } else if (m_iState == STATE_PLAYING) {
    if (m_iFast + m_iTimely + m_iMissed < kRounds) StartGame();
  }
}

void CDlgHeroCatalog::OnBtnBuyBtnClick() {
  const int handle = GetUI()->CreateDialog(kDlgBuy, 0);
  if (handle > 0) GetUI()->SetShow(handle, true, true);
}

void CDlgHeroCatalog::RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) {
  CMyDialog::RefWndPro(event, source, pt, data);
  if (event != enREFEVENT_MOUSECLICKED || !source) return;
  int slot = -1;
  for (int i = 0; i < kSlots; ++i) {
    if (source == &m_imgSlots[i]) slot = i;
  }
  if (slot < 0) return;
  // The highlight follows taps between rounds too; they just do not count.
  m_imgHighlight.SetClientRect(m_imgSlots[slot].GetClientRect());
  m_imgHighlight.SetVisible(true);
  if (!m_bRunning) return;
  if (SlotPicture(slot) == m_iTarget) {
    // With three spare taps the first three wrong ones are forgiven and the fourth ends the round
    // as missed.
    SetGameOver(true);
  } else if (m_iSpare > 0) {
    --m_iSpare;
    ShowSpare();
  } else {
    SetGameOver(false);
  }
}

void CDlgHeroCatalog::newNetPackage(void* packet) {
  CMyDialog::newNetPackage(packet);
  if (!packet) return;
  Json::Value& reply = *static_cast<Json::Value*>(packet);
  switch (jsonget::Int(reply, "op")) {
    case dlg_hero_catalog::kOpPlaysReply:
      m_iState = STATE_READY;
      PrepareGame(jsonget::Int(reply, "freeNum"), jsonget::Int(reply, "purchasedNum"));
      break;
    case dlg_hero_catalog::kOpBeginReply: {
      const int old = m_iState;
      m_iState = STATE_PLAYING;
      // From the ready state the board is already prepared and the first round starts at once.
      // After a finished game the board is reset instead, and the next click on the begin button,
      // now in the playing state, starts the first round.
      if (old == STATE_READY) {
        StartGame();
      } else {
        PrepareGame(jsonget::Int(reply, "freeNum"), jsonget::Int(reply, "purchasedNum"));
      }
      break;
    }
    case dlg_hero_catalog::kOpResultReply: {
      const int handle = GetUI()->CreateDialog(kDlgResult, 0);
      if (handle > 0) {
        // The page is filled before it is shown; the code passed is the one its SetParam accepts
        // for this game.
        GetUI()->SetParam(handle, dlg_hero_catalog::kOpResultReply, &reply);
        GetUI()->ShowModalDlg(handle);
      }
      break;
    }
    default:
      break;
  }
}
