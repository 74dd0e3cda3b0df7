/*
 * Runs the tower panel from the last tower reply, which it keeps in m_reply. SetParam with code 0
 * asks the server for the tower; newNetPackage hands the answer to TakeInfo, which sets the page,
 * the selection and the battle id and redraws. UpdateData fills the ten slots from the kept reply
 * and the current page, so turning a page sends no request. SetCtl shows one of two faces by
 * m_nWarId, where -1 means no battle under way. Both read members, so those must be set before the
 * calls.
 */
#include "battle/DlgTheOneNew.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "battle/ActivityCommon.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/RVLog.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgTheOneNew, CDlgTheOneNew::IDD);

namespace dlg_the_one_new {

const char* const kBgDared = "theone_alreadydarebg";
const char* const kBgLocked = "theone_cannotchallengebg";
// The battle under way, by its name.
constexpr int kTextFight = 57084018;

const char* Text(int id) { return getIMultLangController()->get_SysResStringByID(id); }

}  // namespace dlg_the_one_new

void CDlgTheOneNew::DoDataExchange(void* data) {
  int deco = 0;
  // Other controls sit between these ids, so they are listed instead of counted up, and deco walks
  // the array from 0 to 3 beside them.
  for (int id : {IDC_IMG_1001, IDC_IMG_1003, IDC_IMG_1005, IDC_IMG_1007}) DDX_Control(data, id, m_imgDeco[deco++]);
  DDX_Control(data, IDC_BTN_HELP, m_btnHelp);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_STATIC_1006, m_st1006);
  // The slot ids run without gaps in array order: k = 9 reaches background 1017, button 1057 and
  // name 1077.
  for (int k = 0; k < kSlots; ++k) {
    DDX_Control(data, IDC_IMG_SLOT_BG1 + k, m_imgSlotBg[k]);
    DDX_Control(data, IDC_BTN_SLOT1 + k, m_btnSlots[k]);
    DDX_Control(data, IDC_STATIC_LAYER1 + k, m_stLayers[k]);
  }
  for (int k = 0; k < kPictures; ++k) DDX_Control(data, IDC_IMG_PICTURE1 + k, m_imgPictures[k]);
  DDX_Control(data, IDC_BTN_LEFT, m_btnLeft);
  DDX_Control(data, IDC_BTN_RIGHT, m_btnRight);
  DDX_Control(data, IDC_STATIC_NEXT_LABEL, m_stNextLabel);
  DDX_Control(data, IDC_STATIC_NEXT_TIME, m_stNextTime);
  DDX_Control(data, IDC_STATIC_1062, m_st1062);
  DDX_Control(data, IDC_STATIC_COUNT, m_stCount);
  DDX_Control(data, IDC_BTN_CHALLENGE, m_btnChallenge);
  DDX_Control(data, IDC_BTN_RECORDS, m_btnRecords);
  DDX_Control(data, IDC_BTN_EMBATTLE, m_btnEmbattle);
  DDX_Control(data, IDC_STATIC_LEVEL, m_stLevel);
  DDX_Control(data, IDC_STATIC_FIGHT, m_stFight);
  DDX_Control(data, IDC_STATIC_1079, m_stFightLabels[0]);
  DDX_Control(data, IDC_STATIC_1081, m_stFightLabels[1]);
  DDX_Control(data, IDC_STATIC_START, m_stStart);
  DDX_Control(data, IDC_STATIC_END, m_stEnd);
  DDX_Control(data, IDC_BTN_WATCH, m_btnWatch);
  DDX_Control(data, IDC_BTN_FINISH, m_btnFinish);
}

void CDlgTheOneNew::BindEvent() {
  using Handler = void (CDlgTheOneNew::*)();
  // A click handler takes no argument, so each slot has a wrapper that supplies its number. The
  // order matters: entry k goes to button k and must pass slot k + 1.
  const Handler slots[kSlots] = {
      &CDlgTheOneNew::OnBtnNonceChallenge1Click, &CDlgTheOneNew::OnBtnNonceChallenge2Click,
      &CDlgTheOneNew::OnBtnNonceChallenge3Click, &CDlgTheOneNew::OnBtnNonceChallenge4Click,
      &CDlgTheOneNew::OnBtnNonceChallenge5Click, &CDlgTheOneNew::OnBtnNonceChallenge6Click,
      &CDlgTheOneNew::OnBtnNonceChallenge7Click, &CDlgTheOneNew::OnBtnNonceChallenge8Click,
      &CDlgTheOneNew::OnBtnNonceChallenge9Click, &CDlgTheOneNew::OnBtnNonceChallenge10Click};
  for (int k = 0; k < kSlots; ++k) m_btnSlots[k].m_OnClick.bind(this, slots[k]);
  m_btnHelp.m_OnClick.bind(this, &CDlgTheOneNew::OnBtnHelpClick);
  m_btnClose.m_OnClick.bind(this, &CDlgTheOneNew::OnBtnCloseClick);
  m_btnLeft.m_OnClick.bind(this, &CDlgTheOneNew::OnBtnLeft1BtnClick);
  m_btnRight.m_OnClick.bind(this, &CDlgTheOneNew::OnBtnRight1BtnClick);
  m_btnChallenge.m_OnClick.bind(this, &CDlgTheOneNew::OnBtnChallengeClick);
  m_btnRecords.m_OnClick.bind(this, &CDlgTheOneNew::OnBtnTrackRecordClick);
  m_btnEmbattle.m_OnClick.bind(this, &CDlgTheOneNew::OnBtnEmbattleClick);
  m_btnWatch.m_OnClick.bind(this, &CDlgTheOneNew::OnBtnBattleViewClick);
  m_btnFinish.m_OnClick.bind(this, &CDlgTheOneNew::OnBtnFinishNowClick);
}

bool CDlgTheOneNew::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_nWarId = -1;
  // One face until the reply says which: the tower's, not both over each other.
  SetCtl();
  return true;
}

// Codes other than 0 change nothing. For 0 the battle id is dropped before SetCtl, so the tower
// face shows until the reply tells whether a battle is under way.
void CDlgTheOneNew::SetParam(int code, void*) {
  if (code != 0) return;
  m_nWarId = -1;
  SetCtl();
  getNetDataCenter()->SendOP(kOpInfo, nullptr);
}

// Finds the slot from the last digit of the selected layer: layer 37 gives slot 7, while layer 40
// leaves 0 and gives slot 10. The value -1, set when a page is turned, gives 0.
int CDlgTheOneNew::PressedSlot() const {
  if (m_nSelected == -1) return 0;
  const int rest = m_nSelected % 10;
  return rest == 0 ? 10 : (rest < 0 ? 0 : rest);
}

void CDlgTheOneNew::Paint(const K5_POS& screenOrigin, const K5_RECT& clip) {
  // The selection is drawn by slot position, on every page; only the look
  // changes, a disabled slot still ignores touches.
  const int pressed = PressedSlot();
  if (pressed > 0) {
    // All ten frames are written, so the slot pressed before goes back to normal when the
    // selection moves.
    for (int k = 0; k < kSlots; ++k) m_btnSlots[k].m_nBgFrame = k + 1 == pressed ? enSTATUS_PRESSED : enSTATUS_NORMAL;
  }
  // The base class draws last, so the frames set above already count in this paint.
  CMyDialog::Paint(screenOrigin, clip);
}

// Slots count from 1 and pages from 0, so slot 7 on page 3 selects layer 37. Nothing is sent until
// the challenge button is clicked.
void CDlgTheOneNew::OnBtnNonceChallengeClick(int slot) {
  m_nSelected = m_nPage * 10 + slot;
  m_btnSlots[slot - 1].m_nBgFrame = enSTATUS_PRESSED;
}

void CDlgTheOneNew::OnBtnLeft1BtnClick() {
  if (m_nPage <= 0) return;
  --m_nPage;
  if (m_nPage == 0) m_btnLeft.SetStatus(enSTATUS_DISABLED);
  m_btnRight.SetStatus(enSTATUS_NORMAL);
  // The old selection belongs to the page just left, so it is dropped instead of carried over to
  // this one.
  m_nSelected = -1;
  UpdateData(0);
}

void CDlgTheOneNew::OnBtnRight1BtnClick() {
  // The last page is 9, layers 91 to 100. A step right leaves a page behind it, which is why the
  // left button is enabled below.
  if (m_nPage >= kLevels - 1) return;
  ++m_nPage;
  if (m_nPage == kLevels - 1) m_btnRight.SetStatus(enSTATUS_DISABLED);
  m_btnLeft.SetStatus(enSTATUS_NORMAL);
  m_nSelected = -1;
  UpdateData(0);
}

// One button with two uses, told apart by m_nWarId: without a battle it sends the selected layer,
// for example {"type":1,"id":37}, and with one it opens that battle to watch. The watch button of
// the battle face comes here too.
void CDlgTheOneNew::OnBtnChallengeClick() {
  if (m_nWarId == -1) {
    if (CRVLog::Format("{\"type\":1,\"id\":%d}", m_nSelected)) {
      getNetDataCenter()->SendOP(kOpChallenge, CRVLog::tmpBuffer());
    }
    return;
  }
  const Json::Value& fight = jsonget::Member(m_reply, "currFight");
  activity::WatchBattle(jsonget::as::Text(fight, "warID"), 0, 1);
}

// Changes nothing on screen itself: the face switches after the server's result makes
// newNetPackage ask for the tower again.
void CDlgTheOneNew::OnBtnFinishNowClick() {
  if (m_nWarId == -1) return;
  if (CRVLog::Format("{\"warID\":%d}", m_nWarId)) getNetDataCenter()->SendOP(kOpFinish, CRVLog::tmpBuffer());
}

void CDlgTheOneNew::OnBtnTrackRecordClick() { activity::OpenInFront(kDlgRecords, kCodeRecords); }

void CDlgTheOneNew::OnBtnEmbattleClick() { activity::OpenWeaveList(m_hWeave, kWeaveModeTower); }

void CDlgTheOneNew::TakeInfo(const Json::Value& reply) {
  namespace as = jsonget::as;
  // Kept as a copy, because page turns read it long after the packet has been handled.
  m_reply = reply;
  // The cap is written back into the kept reply, so UpdateData sees the same layer, and the page
  // below is at most (100 - 1) / 10 = 9. Taking 1 off before dividing keeps a tenth layer on its
  // own page: 40 gives page 3, 41 gives page 4.
  if (as::Int(m_reply, "currLayer") > kTopLayer) m_reply["currLayer"] = kTopLayer;
  const int current = as::Int(m_reply, "currLayer");
  // A layer below 1 or a tower cut short still shows a level of the tower.
  m_nPage = current < 1 ? 0 : (current - 1) / 10;
  if (m_nPage == 0) m_btnLeft.SetStatus(enSTATUS_DISABLED);
  if (m_nPage == kLevels - 1) m_btnRight.SetStatus(enSTATUS_DISABLED);
  UpdateData(0);
  const Json::Value& fight = jsonget::Member(m_reply, "currFight");
  // A null currFight stands for no battle; otherwise its warID becomes the state that SetCtl and
  // the challenge button go by.
  if (fight.isNull()) {
    m_btnChallenge.SetWindowTextWithUTF8(dlg_the_one_new::Text(kTextChallenge));
    m_nWarId = -1;
  } else {
    m_nWarId = as::Int(fight, "warID");
    m_btnChallenge.SetWindowTextWithUTF8(dlg_the_one_new::Text(kTextWatch));
  }
  // The current layer starts out selected, so a challenge without another choice is for that
  // layer.
  m_nSelected = current;
  SetCtl();
}

void CDlgTheOneNew::UpdateData(int) {
  namespace as = jsonget::as;
  char text[32];
  // Two ints take at most 11 characters each, so with the slash and the end mark 24 of the 32
  // bytes are enough.
  std::snprintf(text, sizeof text, "%d/%d", as::Int(m_reply, "challengeNum"), as::Int(m_reply, "challengeCount"));
  m_stCount.SetWindowText(text);
  const int current = as::Int(m_reply, "currLayer");
  const Json::Value& level = jsonget::Element(jsonget::Member(m_reply, "levels"), static_cast<unsigned>(m_nPage));
  const Json::Value& layers = jsonget::Member(level, "layers");
  for (int n = 1; n <= kSlots; ++n) {
    // With current layer 37, page 3 opens slots 1 to 7 and locks 8 to 10, page 2 opens all ten and
    // page 4 none.
    const bool dared = m_nPage * 10 + n <= current;
    CMyUIImage& bg = m_imgSlotBg[n - 1];
    // Only the picture changes; the image's own mode and border are handed back as they are.
    bg.SetBgAni(dared ? dlg_the_one_new::kBgDared : dlg_the_one_new::kBgLocked, bg.m_nBgMode, bg.m_nBgBorder);
    m_btnSlots[n - 1].SetStatus(dared ? enSTATUS_NORMAL : enSTATUS_DISABLED);
    const Json::Value& layer = jsonget::Element(layers, static_cast<unsigned>(n - 1));
    m_stLayers[n - 1].SetWindowTextWithUTF8(as::Text(layer, "name").c_str());
  }
  m_stLevel.SetWindowTextWithUTF8(as::Text(level, "name").c_str());
  UpdateTime();
}

// Runs from UpdateData alone, so the label follows a tower reply or a page turn and not the clock.
// When now equals next the time is still shown, as the test is strict.
void CDlgTheOneNew::UpdateTime() {
  const int now = WORLD_TIME::GetCurrentWorldTime();
  const int next = WORLD_TIME::Zoned(HeldIntOfReal(jsonget::as::Double(m_reply, "nextTime")));
  if (now > next) {
    m_stNextLabel.SetWindowTextWithUTF8(dlg_the_one_new::Text(kTextPassed));
    m_stNextTime.SetWindowText("");
  } else {
    m_stNextLabel.SetWindowTextWithUTF8(dlg_the_one_new::Text(kTextNext));
    m_stNextTime.SetWindowText(activity::ShortTime(next).c_str());
  }
}

// Each control of the two faces gets its visibility on every call, so no earlier state matters.
// The controls used by both, such as the challenge button and the page arrows, are left alone.
void CDlgTheOneNew::SetCtl() {
  const bool fighting = m_nWarId != -1;
  for (CMyUIImage& bg : m_imgSlotBg) bg.SetVisible(!fighting);
  for (CMyUIImage& picture : m_imgPictures) picture.SetVisible(!fighting);
  for (CMyUIButton& slot : m_btnSlots) slot.SetVisible(!fighting);
  for (CCtrlStatic& name : m_stLayers) name.SetVisible(!fighting);
  m_stLevel.SetVisible(!fighting);
  for (CWndObject* face : std::initializer_list<CWndObject*>{&m_stFight, &m_stFightLabels[0], &m_stStart,
                                                            &m_stFightLabels[1], &m_stEnd, &m_btnWatch, &m_btnFinish}) {
    face->SetVisible(fighting);
  }
  // The texts below come from currFight, which has content only while a battle is under way.
  if (!fighting) return;
  const Json::Value& fight = jsonget::Member(m_reply, "currFight");
  m_stStart.SetWindowText(activity::LongTime(WORLD_TIME::Zoned(jsonget::as::Int(fight, "stime"))).c_str());
  m_stEnd.SetWindowText(activity::LongTime(WORLD_TIME::Zoned(jsonget::as::Int(fight, "etime"))).c_str());
  const std::string line = FillTexts(dlg_the_one_new::Text(dlg_the_one_new::kTextFight), {jsonget::as::Text(fight, "name")});
  m_stFight.SetWindowTextWithUTF8(line.c_str());
}

// The packet must point to a Json::Value, as the cast can't check it. Replies with another op or
// result fall through and are ignored.
void CDlgTheOneNew::newNetPackage(void* packet) {
  if (!packet) return;
  const Json::Value& reply = *static_cast<const Json::Value*>(packet);
  const int op = jsonget::as::Int(reply, "op");
  if (op == kOpInfoReply) {
    TakeInfo(reply);
  } else if (op == kOpChallengeReply) {
    // Taken shown or hidden: an accepted challenge is watched at once.
    activity::WatchBattle(jsonget::as::Text(reply, "warID"), 1, 1);
  } else if (activity::IsResult(reply, kOpInfo, 1)) {
    // Result 1 to the tower request leads to a reset, and the reset's result 0 to a new tower
    // request, so the panel fills without another click.
    getNetDataCenter()->SendOP(kOpReset, nullptr);
  } else if (activity::IsResult(reply, kOpReset, 0) || activity::IsResult(reply, kOpFinish, 0)) {
    getNetDataCenter()->SendOP(kOpInfo, nullptr);
  }
}
