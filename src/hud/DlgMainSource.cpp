/*
 * Shows the player's state in a strip and keeps it moving between server replies. newNetPackage
 * sorts replies by op: an own user record fills the global s_CurUser, refreshes the texts and
 * pictures and restarts the silver timer, while mail replies store their counts and may start the
 * mail timer. OnTimer then drives both one-second timers, adding silver and blinking the levy and
 * mail signs. The buttons open other windows through OpenDialog, and the drag button slides the
 * strip in and out through m_slide, whose steps return in ActionCallBack.
 */
#include "hud/DlgMainSource.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/GameGuide.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/NetServiceProxy.h"
#include "core/SceneController.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "engine/BaseFunc.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/UI.h"
#include "ui/UIServices.h"

REGISTER_DIALOG(CDlgMainSource, CDlgMainSource::IDD);

int g_hDlgFight = 0;

// Both pointers name the same bar; the constructor sets them and the destructor clears them.
CDlgMainSource* CDlgMainSource::dlgMainSource = nullptr;
CDlgMainSource* CDlgMainSource::s_MainSourceDlg = nullptr;
// Despite its name this holds the player's head picture, with its rectangle in ms_rc; ShowPictures
// sets both.
IImageObj* CDlgMainSource::ms_pFlag = nullptr;
tagRECT CDlgMainSource::ms_rc = {0, 0, 0, 0};

namespace {

constexpr int kMainSourceOpOwnUser = 202;
constexpr int kOpOfficialAsk = 215;
constexpr int kOpOfficial = 216;
constexpr int kOpNewMailCities = 302;
constexpr int kOpBookmarksAsk = 307;
constexpr int kOpBookmarks = 308;
constexpr int kOpNewMail = 1722;
constexpr int kOpLevied = 242;
constexpr int kMainSourceOpResult = 104;
constexpr int kOpLevy = 237;

constexpr int kDlgOwnInformation = 113;
constexpr int kDlgAffairs = 326;
constexpr int kDlgRankings = 238;
constexpr int kDlgArena = 327;
constexpr int kDlgActivities = 249;
constexpr int kDlgMailbox = 206;

constexpr int kPageOwnInformation = 1;
constexpr int kPageOwnSilver = 5;
constexpr int kCodeAffairs = 1;
constexpr int kMainSourceSceneReset = 65535;

constexpr int kTextDroit = 57000039;
constexpr int kTextNobility = 57000019;  // + nobility 0..8
constexpr int kMaxNobility = 8;
constexpr int kGuideOff = 999;

constexpr unsigned kHeadAtlas = 6;
constexpr unsigned kFlagAtlas = 4;
constexpr unsigned kFlagWordAtlas = 5;

constexpr int kTickMs = 1000;
// About 6.2 days in milliseconds, well below the 24.8 days that a signed 32-bit difference can
// span.
constexpr int64_t kMaxLevyWaitMs = 0x1FFFFFFF;

// Copies the text out of CRVLog's buffer, so a later Format call cannot change the result; a
// failed format gives an empty string.
std::string Number(const char* format, double value) {
  return CRVLog::Format(format, value) ? CRVLog::tmpBuffer() : std::string();
}

// The first category with new mail, -1 when none.
int FirstNewMail(const Json::Value& counts) {
  // Counts of [0, 0, 3, 1] give 2, and anything that is not an array gives -1, as does a list of
  // zeros.
  if (!counts.isArray()) return -1;
  for (Json::ArrayIndex i = 0; i < counts.size(); ++i) {
    if (jsonget::ToInt(counts[i]) > 0) return static_cast<int>(i);
  }
  return -1;
}

// When the frame cannot be found the image keeps its present picture.
void ShowAtlasFrame(CMyUIImage& image, unsigned atlas, int frame, bool stretch) {
  IImageObj* picture = nullptr;
  tagRECT rect = {0, 0, 0, 0};
  if (getSysResManager()->getSpriteAtlasFrame(atlas, frame, picture, rect) && picture) {
    image.SetImage(picture, rect, stretch);
  }
}

}  // namespace

CDlgMainSource::CDlgMainSource() {
  // The newest bar takes over both pointers, even while an older one still exists.
  dlgMainSource = this;
  s_MainSourceDlg = this;
}

CDlgMainSource::~CDlgMainSource() {
  // The timers were set with this object as their target, so they must end before it does.
  if (m_nSilverTimer != -1) getSysEvents()->killTimer(m_nSilverTimer);
  if (m_nMailTimer != -1) getSysEvents()->killTimer(m_nMailTimer);
  // Cleared only if they still name this bar, so destroying an older one does not unset a newer
  // one.
  if (dlgMainSource == this) dlgMainSource = nullptr;
  if (s_MainSourceDlg == this) s_MainSourceDlg = nullptr;
}

void CDlgMainSource::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_1026, m_img1026);
  DDX_Control(data, IDC_IMG_FRAME, m_imgFrame);
  DDX_Control(data, IDC_IMG_HEAD, m_imgHead);
  DDX_Control(data, IDC_STATIC_1016, m_st1016);
  DDX_Control(data, IDC_STATIC_DROIT, m_stDroit);
  DDX_Control(data, IDC_STATIC_1018, m_st1018);
  DDX_Control(data, IDC_STATIC_NOBILITY, m_stNobility);
  DDX_Control(data, IDC_STATIC_1020, m_st1020);
  DDX_Control(data, IDC_STATIC_OFFICIAL, m_stOfficial);
  DDX_Control(data, IDC_IMG_FLAG, m_imgFlag);
  DDX_Control(data, IDC_IMG_FLAG_WORD, m_imgFlagWord);
  DDX_Control(data, IDC_BTN_PLOY, m_btnPloy);
  DDX_Control(data, IDC_BTN_FIGHT, m_btnFight);
  DDX_Control(data, IDC_BTN_RANK, m_btnRank);
  DDX_Control(data, IDC_IMG_1027, m_img1027);
  DDX_Control(data, IDC_IMG_1028, m_img1028);
  DDX_Control(data, IDC_STATIC_SILVER, m_stSilver);
  DDX_Control(data, IDC_STATIC_GOLD, m_stGold);
  DDX_Control(data, IDC_STATIC_GIFT_GOLD, m_stGiftGold);
  DDX_Control(data, IDC_STATIC_NICKNAME, m_stNickname);
  DDX_Control(data, IDC_BTN_MAIL, m_btnMail);
  DDX_Control(data, IDC_BTN_TAEL, m_btnTael);
  DDX_Control(data, IDC_BTN_AFFAIR, m_btnAffair);
  DDX_Control(data, IDC_BTN_DRAG, m_btnDrag);
  DDX_Control(data, IDC_IMG_MAIL_SIGN, m_imgMailSign);
  DDX_Control(data, IDC_IMG_LEVY_SIGN, m_imgLevySign);
  DDX_Control(data, IDC_IMG_1039, m_img1039);
}

void CDlgMainSource::BindEvent() {
  m_imgHead.m_OnClick.bind(this, &CDlgMainSource::OnHeadImgClicked);
  m_btnPloy.m_OnClick.bind(this, &CDlgMainSource::OnBtnployClick);
  m_btnFight.m_OnClick.bind(this, &CDlgMainSource::OnBtnfightClick);
  m_btnRank.m_OnClick.bind(this, &CDlgMainSource::OnBtnrankClick);
  m_btnMail.m_OnClick.bind(this, &CDlgMainSource::OnBtnmailClick);
  m_btnTael.m_OnClick.bind(this, &CDlgMainSource::OnBtntaelClick);
  m_btnAffair.m_OnClick.bind(this, &CDlgMainSource::OnBtnaffairClick);
  m_btnDrag.m_OnClick.bind(this, &CDlgMainSource::OnDragAction);
}

bool CDlgMainSource::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The base call runs each time, but the position, texts and signs are set up only once.
  if (m_bInitDone) return true;
  m_bInitDone = true;
  ResetPositon();
  m_stSilver.SetWindowText("");
  m_stGold.SetWindowText("");
  m_stGiftGold.SetWindowText("");
  // A long name is drawn smaller, and shortened before an ellipsis where
  // even that runs onto the flag beside it.
  m_stNickname.SetFitToWidth(true, true);
  ShowNickname();
  m_stDroit.SetWindowText("");
  m_stNobility.SetWindowText("");
  m_stOfficial.SetWindowText("");
  m_imgMailSign.SetVisible(false);
  m_imgLevySign.SetVisible(false);
  m_img1039.SetVisible(false);
  // The counts are global and may predate this bar, so the sign can start blinking without waiting
  // for another mail reply.
  const int category = FirstNewMail(Vela_GLOBAL_DATA::s_Json1722);
  if (category >= 0) StartMailTimer(category);
  return true;
}

void CDlgMainSource::DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                                       const K5_POS& view) {
  CMyDialog::DoPaintForeground(screenOrigin, clip, rect, view);
  if (m_bPainted) return;
  // Set before the work, so the name is written again on the first paint only.
  m_bPainted = true;
  ShowNickname();
}

void CDlgMainSource::SetParam(int code, void* data) {
  (void)data;
  if (code == kCodeDrawUp) {
    DrawUp();
  } else if (code == kCodeDrawDown) {
    DrawDown();
  }
}

int CDlgMainSource::GetCurCoin() { return s_MainSourceDlg ? static_cast<int>(s_MainSourceDlg->m_dSilver) : 0; }

void CDlgMainSource::newNetPackage(void* packet) {
  CMyDialog::newNetPackage(packet);
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  if (!reply.isObject()) return;
  switch (jsonget::Int(reply, "op")) {
    case kMainSourceOpOwnUser:
      OnOwnUser(reply);
      break;
    case kOpOfficial:
      // Other players' information answers with 216 too.
      if (jsonget::Int(reply, "id") == Vela_GLOBAL_DATA::s_CurUser.iUserID) {
        m_stOfficial.SetWindowTextWithUTF8(jsonget::String(reply, "official").c_str());
      }
      break;
    // Both ops go through one reader, which looks only at newMailNums.
    case kOpNewMailCities:
    case kOpNewMail:
      OnNewMail(reply);
      break;
    case kOpBookmarks:
      Vela_GLOBAL_DATA::ReadFavouriteCities(reply);
      break;
    case kOpLevied:
      StopLevy();
      break;
    case kMainSourceOpResult:
      // The general result matters only as the successful answer to op 237; a non-zero ret leaves
      // the levy sign as it is.
      if (jsonget::Int(reply, "ret") == 0 && jsonget::Int(reply, "c_op") == kOpLevy) StopLevy();
      break;
    default:
      break;
  }
}

void CDlgMainSource::OnOwnUser(const Json::Value& reply) {
  // Blanked first so that a value skipped below, such as a nobility outside 0 to 8, does not leave
  // the former record's text on screen.
  for (CCtrlStatic* text : {&m_stSilver, &m_stGold, &m_stGiftGold, &m_stNickname, &m_stDroit, &m_stNobility,
                            &m_stOfficial}) {
    text->SetWindowText("");
  }
  const int id = jsonget::Int(reply, "id");
  // m_nLastUserId starts at -1, so a first record with id 7 sends both requests and later ones
  // with id 7 send neither.
  if (id != m_nLastUserId) {
    if (CRVLog::Format("{\"id\":%d}", id)) getNetDataCenter()->SendOP(kOpOfficialAsk, CRVLog::tmpBuffer());
    getNetDataCenter()->SendOP(kOpBookmarksAsk, nullptr);
  }
  m_nLastUserId = id;
  USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  // Must run before the lines below, which take the guide step, name, silver, ranks and picture
  // numbers from this shared record.
  ReadOwnUserFields(reply, user);

  if (user.iGuideStep == kGuideOff) {
    getCGameGuide()->NoGuide();
  } else {
    getCGameGuide()->StartGuide(user.iGuideStep);
  }

  ShowNickname();
  m_btnDrag.SetWindowTextWithUTF8(user.strNickname.c_str());
  m_nGold = jsonget::Int(reply, "gold");
  m_stGold.SetWindowText(std::to_string(m_nGold).c_str());
  // Replaces the locally grown figure, so any drift since the former record ends here.
  m_dSilver = user.dCoin;
  ShowSilver();
  m_nGiftGold = jsonget::Int(reply, "giftGold");
  m_stGiftGold.SetWindowText(std::to_string(m_nGiftGold).c_str());
  m_stDroit.SetWindowTextWithUTF8(FillNumbers(HudText(kTextDroit), {user.iDroit}).c_str());
  // The names have consecutive text ids: nobility 3 reads 57000019 + 3 = 57000022.
  if (user.iNobility >= 0 && user.iNobility <= kMaxNobility) {
    m_stNobility.SetWindowTextWithUTF8(HudText(kTextNobility + user.iNobility));
  }
  ShowPictures();

  // The yield is per hour and the timer ticks once a second: 7200 gives 2.0 a tick.
  m_dSilverPerSecond = jsonget::Double(reply, "coinYield") / 3600.0;
  // The due time lives on the millisecond clock, which passes 2^31 after
  // 25 days and wraps after 49; a wait from the server is kept well inside
  // half its range, so that the signed difference tells due from ahead.
  const int64_t wait = std::max<int64_t>(-kMaxLevyWaitMs, std::min<int64_t>(kMaxLevyWaitMs,
                                                                            jsonget::Int64(reply, "nextLevyTime")));
  // The unsigned sum wraps on purpose. With the clock at 1000 and a wait of -5000 the due time is
  // 4294963296, and the signed difference in IncCoin is still 5000, so the levy counts as due.
  m_uLevyDue = TimeGetTime() + static_cast<uint32_t>(static_cast<int32_t>(wait));
  // Each own user record arms the levy again, even after StopLevy.
  m_bLevyPending = true;
  RestartSilverTimer();
}

void CDlgMainSource::ShowPictures() {
  const USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  IImageObj* head = nullptr;
  tagRECT rect = {0, 0, 0, 0};
  // On a failed lookup the former head stays, both on the bar and in ms_pFlag.
  if (getSysResManager()->getSpriteAtlasFrame(kHeadAtlas, user.iIcon, head, rect) && head) {
    ms_pFlag = head;
    ms_rc = rect;
    m_imgHead.SetImage(head, rect, true);
  }
  auto nation = Vela_GLOBAL_DATA::s_mapNation.find(user.iNationID);
  // An unknown nation leaves both flag images unchanged; the head has been handled by then.
  if (nation == Vela_GLOBAL_DATA::s_mapNation.end()) return;
  ShowAtlasFrame(m_imgFlag, kFlagAtlas, nation->second.iFlag, false);
  ShowAtlasFrame(m_imgFlagWord, kFlagWordAtlas, nation->second.iFlagWord, false);
}

void CDlgMainSource::OnNewMail(const Json::Value& reply) {
  const Json::Value& counts = jsonget::Member(reply, "newMailNums");
  // A reply without counts keeps the ones stored.
  if (!counts.isArray()) return;
  Vela_GLOBAL_DATA::s_Json1722 = counts;
  const int category = FirstNewMail(counts);
  if (category >= 0) StartMailTimer(category);
}

void CDlgMainSource::StopLevy() {
  m_imgLevySign.SetVisible(false);
  // With this false, IncCoin returns before it can show the sign again.
  m_bLevyPending = false;
}

void CDlgMainSource::ShowNickname() {
  m_stNickname.SetWindowTextWithUTF8(Vela_GLOBAL_DATA::s_CurUser.strNickname.c_str());
}

// The format rounds while GetCurCoin and UpdateSilver truncate: 10.75 is shown as 11 but passed on
// as 10.
void CDlgMainSource::ShowSilver() { m_stSilver.SetWindowText(Number("%.0f", m_dSilver).c_str()); }

void CDlgMainSource::RestartSilverTimer() {
  // Without this the old timer would run on under an id no longer held, and the destructor could
  // not end it.
  if (m_nSilverTimer != -1) getSysEvents()->killTimer(m_nSilverTimer);
  m_nSilverTimer = getSysEvents()->setTimer(this, kTickMs, nullptr);
}

void CDlgMainSource::StartMailTimer(int category) {
  // Ends a running blink first, so there is one mail timer and the newest category wins.
  StopMailTimer();
  m_nMailCategory = category;
  m_nMailTimer = getSysEvents()->setTimer(this, kTickMs, nullptr);
}

void CDlgMainSource::StopMailTimer() {
  if (m_nMailTimer == -1) return;
  getSysEvents()->killTimer(m_nMailTimer);
  // -1 stands for no timer; the click handler, the destructor and MailTimerRuns all test for it.
  m_nMailTimer = -1;
}

int CDlgMainSource::OnTimer(int timerId, void* data) {
  (void)data;
  // Runs on a tick of either timer, so a name changed in the global state appears without a new
  // record.
  ShowNickname();
  if (timerId == m_nSilverTimer) {
    IncCoin();
  } else if (timerId == m_nMailTimer) {
    IncMail();
  }
  return 1;
}

void CDlgMainSource::IncCoin() {
  // The fraction stays in the double, so small yields add up: 900 an hour is 0.25 a tick, or 1
  // after four ticks.
  m_dSilver += m_dSilverPerSecond;
  GetNetServiceProxy()->UpdateSilver(static_cast<int>(m_dSilver));
  ShowSilver();
  // A negative signed difference means the due time is still ahead: due 5000 at clock 4000 gives
  // -1000 and returns, while clock 5000 gives 0 and goes on. The silver above grows in either
  // case.
  if (!m_bLevyPending || static_cast<int32_t>(TimeGetTime() - m_uLevyDue) < 0) return;
  m_btnTael.SetStatus(0);
  // The flag flips on each due tick, so the sign is on for one second and off for the next.
  m_imgLevySign.SetVisible(m_bLevyShown);
  m_bLevyShown = !m_bLevyShown;
}

void CDlgMainSource::IncMail() {
  m_imgMailSign.SetVisible(m_bMailShown);
  m_bMailShown = !m_bMailShown;
}

int CDlgMainSource::OpenDialog(int dialogId) {
  IUI* ui = GetUI();
  const int handle = ui->CreateDialog(dialogId, 0);
  // Handles of 0 or less count as failure; callers test the same way before sending a parameter.
  if (handle > 0) ui->SetShow(handle, true, true);
  return handle;
}

void CDlgMainSource::OpenOwnInformation(int page) {
  // The reset comes first because it closes other windows, and afterwards it would close the one
  // opened here.
  if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->SetParam(kMainSourceSceneReset, nullptr);
  const int handle = OpenDialog(kDlgOwnInformation);
  if (handle > 0) GetUI()->SetParam(handle, page, nullptr);
}

void CDlgMainSource::OnHeadImgClicked() { OpenOwnInformation(kPageOwnInformation); }
void CDlgMainSource::OnBtntaelClick() { OpenOwnInformation(kPageOwnSilver); }

void CDlgMainSource::OnBtnaffairClick() {
  const int handle = OpenDialog(kDlgAffairs);
  if (handle > 0) GetUI()->SetParam(handle, kCodeAffairs, nullptr);
}

void CDlgMainSource::OnBtnrankClick() { OpenDialog(kDlgRankings); }
void CDlgMainSource::OnBtnfightClick() { g_hDlgFight = OpenDialog(kDlgArena); }
void CDlgMainSource::OnBtnployClick() { OpenDialog(kDlgActivities); }

void CDlgMainSource::OnBtnmailClick() {
  IUI* ui = GetUI();
  // The handle is kept between clicks; a failed creation is tried again on the next one.
  if (m_hMailDlg <= 0) m_hMailDlg = ui->CreateDialog(kDlgMailbox, 0);
  if (m_nMailTimer != -1) {
    StopMailTimer();
    // The blink may have stopped with the sign on, so it is hidden explicitly.
    m_imgMailSign.SetVisible(false);
  }
  if (m_hMailDlg <= 0) return;
  ui->SetShow(m_hMailDlg, true, true);
  // The category outlives the timer, so later clicks open the same one; it is 0 until new mail has
  // been seen.
  ui->SetParam(m_hMailDlg, m_nMailCategory, nullptr);
}

void CDlgMainSource::ResetPositon() {
  // On an iPad the bar starts in full view at 0, elsewhere retracted at -90.
  MoveTo(0, isIPAD() ? 0 : kRetractedY);
  m_slide.Reset();
}

// Travels the 90 units down to 0 in 200 ms; DrawUp covers the same path backwards.
void CDlgMainSource::DrawDown() { m_slide.SlideOut({0, kRetractedY}, {0, 0}, kSlideMs); }

void CDlgMainSource::DrawUp() { m_slide.SlideIn({0, 0}, {0, kRetractedY}, kSlideMs); }

void CDlgMainSource::OnDragAction() {
  if (m_slide.IsStowed()) {
    DrawDown();
  } else {
    DrawUp();
  }
}

void CDlgMainSource::ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) {
  // Actions that m_slide did not start belong to the base dialog.
  if (!m_slide.Owns(action)) {
    CMyDialog::ActionCallBack(action, pos, finished);
    return;
  }
  // The position is applied before Step handles the finish, so the bar already stands at its end
  // point by then.
  MoveTo(pos.x, pos.y);
  m_slide.Step(action, finished);
}
