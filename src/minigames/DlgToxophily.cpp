/*
 * Turns the scene's messages into label texts, and button clicks and server replies into the start
 * and the report of a game. Requests go out with SendOP and their answers come back later through
 * newNetPackage. m_bHasPlays joins the two sides: it decides at Begin whether a play is spent
 * first, and at the result whether anything is sent, so it has to keep its value while a game
 * runs. The status of the Begin button also serves as state, since time messages are shown only
 * while it is 2.
 */
#include "minigames/DlgToxophily.h"

#include <json/json.h>

#include <cstdint>
#include <cstdio>

#include "core/GameApp.h"
#include "core/INetDataCenter.h"
#include "core/MultLangController.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgToxophily, CDlgToxophily::IDD);

namespace dlg_toxophily {

const char kNone[] = "--";
const char kZeroTime[] = "00:00.000";
// The id here, and the one written out in the result body, must equal kGameId, because
// newNetPackage drops the replies to these requests when they carry another id.
const char kGameBody[] = "{\"id\":2}";
const int kOpGeneric = 104;
const int kOpPlaysReply = 2702;
const int kOpSpendReply = 2704;
const int kOpResultReply = 2706;
const int kCodeSceneBegin = 0xAAAA;
// The texts "%d/20" and "0/20" repeat this number, and the scene counts down from its own kArrows,
// so a change has to reach all of them.
const int kArrows = 20;

// Most scene messages carry a number in the pointer value itself, so the pointer is converted and
// not read through; kCodeResult brings a real array instead.
int AsInt(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

void SetNumber(CCtrlStatic& text, const char* format, int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  text.SetWindowTextWithUTF8(buffer);
}

// The time left as a stopwatch reads it, minutes and seconds with the
// thousandths after a point ("00:59.472"); a time below zero reads as none.
void SetTime(CCtrlStatic& text, int ms) {
  if (ms < 0) ms = 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d.%03d", ms / 60000, ms / 1000 % 60, ms % 1000);
  text.SetWindowTextWithUTF8(buffer);
}

}  // namespace dlg_toxophily

void CDlgToxophily::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_DECOR, m_imgDecor);
  DDX_Control(data, IDC_STATIC_TITLE, m_stTitle);
  DDX_Control(data, IDC_STATIC_SCORE, m_stScore);
  DDX_Control(data, IDC_STATIC_ARROWS_LABEL, m_stArrowsLabel);
  DDX_Control(data, IDC_STATIC_ARROWS, m_stArrows);
  DDX_Control(data, IDC_BTN_RETURN, m_btnReturn);
  DDX_Control(data, IDC_IMG_HIDDEN1, m_imgHidden1);
  DDX_Control(data, IDC_IMG_HIDDEN2, m_imgHidden2);
  DDX_Control(data, IDC_IMG_HIDDEN3, m_imgHidden3);
  DDX_Control(data, IDC_STATIC_SCORE_LABEL, m_stScoreLabel);
  DDX_Control(data, IDC_IMG_DECOR2, m_imgDecor2);
  DDX_Control(data, IDC_IMG_DECOR3, m_imgDecor3);
  DDX_Control(data, IDC_STATIC_LABEL1, m_stLabel1);
  DDX_Control(data, IDC_STATIC_LABEL2, m_stLabel2);
  DDX_Control(data, IDC_STATIC_FREE, m_stFree);
  DDX_Control(data, IDC_STATIC_LABEL3, m_stLabel3);
  DDX_Control(data, IDC_STATIC_BOUGHT, m_stBought);
  DDX_Control(data, IDC_BTN_BUY, m_btnBuy);
  DDX_Control(data, IDC_BTN_BEGIN, m_btnBegin);
  DDX_Control(data, IDC_STATIC_TIME, m_stTime);
}

void CDlgToxophily::BindEvent() {
  m_btnBegin.m_OnClick.bind(this, &CDlgToxophily::OnBtnBeginBtnClick);
  m_btnBuy.m_OnClick.bind(this, &CDlgToxophily::OnBtnBuyBtnClick);
  m_btnReturn.m_OnClick.bind(this, &CDlgToxophily::OnBtnReturnBtnClick);
}

bool CDlgToxophily::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_stTitle.SetWindowTextWithUTF8(getIMultLangController()->get_SysResStringByID(kTextTitle));
  m_imgHidden1.SetVisible(false);
  m_imgHidden2.SetVisible(false);
  m_imgHidden3.SetVisible(false);
  m_stTime.SetWindowTextWithUTF8(dlg_toxophily::kZeroTime);
  // The player aims on the scene through the panel's empty areas.
  m_bTransparent = true;
  return true;
}

void CDlgToxophily::ClearGameTexts() {
  m_stScore.SetWindowTextWithUTF8(dlg_toxophily::kNone);
  m_stArrows.SetWindowTextWithUTF8(dlg_toxophily::kNone);
  m_stTime.SetWindowTextWithUTF8(dlg_toxophily::kZeroTime);
}

// Status 0 frees a button and 2 holds it back. A click on Begin leaves both at 2; the result or a
// refused spend frees them.
void CDlgToxophily::SetButtons(bool begin, bool buy) {
  m_btnBegin.SetStatus(begin ? 0 : 2);
  m_btnBuy.SetStatus(buy ? 0 : 2);
}

void CDlgToxophily::ShowCounts() {
  dlg_toxophily::SetNumber(m_stFree, "%d", m_iFree);
  dlg_toxophily::SetNumber(m_stBought, "%d", m_iBought);
}

void CDlgToxophily::AskPlays() { getNetDataCenter()->SendOP(kOpPlays, dlg_toxophily::kGameBody); }

void CDlgToxophily::SetParam(int code, void* data) {
  switch (code) {
    case kCodeOpen:
      AskPlays();
      // Begin waits for the counts: until their reply sets m_bHasPlays, a click could not tell a
      // scored game from a practice one.
      SetButtons(false, true);
      ClearGameTexts();
      m_stFree.SetWindowTextWithUTF8(dlg_toxophily::kNone);
      m_stBought.SetWindowTextWithUTF8(dlg_toxophily::kNone);
      break;
    case kCodeScore:
      // A score of zero is skipped, so the reset the scene makes after a game does not wipe the
      // final score from the label.
      if (dlg_toxophily::AsInt(data) >= 1) dlg_toxophily::SetNumber(m_stScore, "%d", dlg_toxophily::AsInt(data));
      break;
    case kCodeArrows:
      // The scene sends the arrows left and the label shows the arrows used: 17 left reads "3/20".
      if (dlg_toxophily::AsInt(data) >= 0)
        dlg_toxophily::SetNumber(m_stArrows, "%d/20", dlg_toxophily::kArrows - dlg_toxophily::AsInt(data));
      break;
    case kCodeBegin:
      // A scored game starts only on the spend reply, so a refused play starts nothing.
      if (m_bHasPlays) {
        getNetDataCenter()->SendOP(kOpSpend, dlg_toxophily::kGameBody);
      } else if (ISceneController* scene = CSystemDirector::getActiveScene()) {
        scene->SetParam(dlg_toxophily::kCodeSceneBegin, nullptr);
      }
      SetButtons(true, true);
      ClearGameTexts();
      break;
    case kCodeResult: {
      if (!data) break;
      // Two ints, the score and the time played in milliseconds, copied so that LastResult does
      // not depend on the sender's array.
      const int* result = static_cast<const int*>(data);
      m_lastResult[0] = result[0];
      m_lastResult[1] = result[1];
      if (m_bHasPlays) {
        m_stFree.SetWindowTextWithUTF8(dlg_toxophily::kNone);
        m_stBought.SetWindowTextWithUTF8(dlg_toxophily::kNone);
        char body[64];
        // The time goes out in seconds with three decimals: score 12 after 45678 ms gives
        // {"id":2,"params":[12,45.678]}.
        std::snprintf(body, sizeof body, "{\"id\":2,\"params\":[%d,%.3f]}", m_lastResult[0],
                      m_lastResult[1] / 1000.0);
        getNetDataCenter()->SendOP(kOpResult, body);
      } else {
        ShowUsrAlertMsg_UTF8(getIMultLangController()->get_SysResStringByID(kTextPractice));
      }
      SetButtons(true, true);
      // The game's score, arrows and time left stay shown under its result
      // until the next game begins.
      dlg_toxophily::SetNumber(m_stScore, "%d", m_lastResult[0]);
      break;
    }
    case kCodeTime:
      // Counts only while a game holds Begin back.
      if (m_btnBegin.GetStatus() == 2) dlg_toxophily::SetTime(m_stTime, dlg_toxophily::AsInt(data));
      break;
    default:
      break;
  }
}

void CDlgToxophily::OnBtnBeginBtnClick() {
  // SetParam must come first: it frees both buttons and puts "--" in the texts, and the lines
  // after it replace that with held buttons and zeros.
  SetParam(kCodeBegin, nullptr);
  SetButtons(false, false);
  m_stScore.SetWindowTextWithUTF8("0");
  m_stArrows.SetWindowTextWithUTF8("0/20");
}

void CDlgToxophily::OnBtnBuyBtnClick() {
  const int handle = GetUI()->CreateDialog(kDlgBuy, 0);
  if (handle > 0) GetUI()->SetShow(handle, true, true);
}

void CDlgToxophily::OnBtnReturnBtnClick() { CSystemDirector::setActiveScene(SCENE_CITY); }

void CDlgToxophily::newNetPackage(void* packet) {
  CMyDialog::newNetPackage(packet);
  if (!packet) return;
  Json::Value& reply = *static_cast<Json::Value*>(packet);
  const int op = jsonget::Int(reply, "op");
  if (op == dlg_toxophily::kOpGeneric) {
    // A refused play: the game can be begun or plays bought again, on the
    // server's count.
    const Json::Value& ret = jsonget::Member(reply, "ret");
    // The generic reply names the request it answers in c_op; only a spend with a nonzero ret
    // counts as refused.
    if (jsonget::Int(reply, "c_op") == kOpSpend && !ret.isNull() && jsonget::ToInt(ret) != 0) {
      SetButtons(true, true);
      ClearGameTexts();
      AskPlays();
    }
    return;
  }
  if (jsonget::Int(reply, "id") != kGameId) return;
  switch (op) {
    case dlg_toxophily::kOpPlaysReply:
      m_iFree = jsonget::Int(reply, "freeNum");
      m_iBought = jsonget::Int(reply, "purchasedNum");
      ShowCounts();
      m_btnBegin.SetStatus(0);
      // Widened to 64 bits so that two large counts cannot overflow the sum.
      m_bHasPlays = int64_t{m_iFree} + m_iBought > 0;
      break;
    case dlg_toxophily::kOpSpendReply:
      m_iFree = jsonget::Int(reply, "freeNum");
      m_iBought = jsonget::Int(reply, "purchasedNum");
      // m_bHasPlays keeps its value here. With one free play and none bought the reply brings 0
      // and 0, yet the flag must stay true until the result, or that game would not be reported.
      ShowCounts();
      if (ISceneController* scene = CSystemDirector::getActiveScene())
        scene->SetParam(dlg_toxophily::kCodeSceneBegin, nullptr);
      break;
    case dlg_toxophily::kOpResultReply: {
      const int handle = GetUI()->CreateDialog(kDlgResult, 0);
      if (handle > 0) {
        GetUI()->SetParam(handle, dlg_toxophily::kOpResultReply, &reply);
        GetUI()->ShowModalDlg(handle);
      }
      AskPlays();
      m_btnBegin.SetStatus(0);
      // The counts left by the spend reply decide the next Begin until the answer to AskPlays
      // brings fresh ones.
      m_bHasPlays = int64_t{m_iFree} + m_iBought > 0;
      break;
    }
    default:
      break;
  }
}
