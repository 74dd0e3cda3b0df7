#pragma once
// What the mail and player windows' tests share: the nation tests' suite
// (the scripted server once per suite with the requests since a mark, the
// drawing device, the game object made first, the message box), the own
// player, the mailbox made through the dialog manager with its pages, and
// the texts of edits and statics as UTF-8.
#include <json/json.h>

#include <string>
#include <vector>

#include "../nation/NationTestSupport.h"
#include "ChatTestSupport.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "social/DlgMailbox.h"
#include "social/DlgPlayerMail.h"
#include "social/DlgReadMail.h"
#include "social/DlgSendMail.h"
#include "social/DlgSystemMail.h"
#include "social/DlgWritingMail.h"
#include "ui/CtrlEdit.h"
#include "ui/TString.h"

namespace mailtest {

using herotest::Alert;
using herotest::Parse;
using herotest::Reply;

constexpr int kOwnId = 7;
constexpr int kOwnNation = 3;
constexpr int kOwnCorps = 25;
constexpr int kZoneSec = 3600;

inline std::string Utf8(const std::string& gb18030) { return CTString::GB2UTF8(gb18030.c_str()); }
inline std::string Text(const CCtrlEdit& edit) { return Utf8(edit.GetText()); }
inline std::string Text(const CCtrlStatic& label) { return Utf8(label.GetWindowText()); }

// An edit's links as "text@target" (UTF-8), in order, and how many inline
// windows it holds.
using chattest::Links;
inline int InlineWindows(const CCtrlEdit& edit) {
  int n = 0;
  for (int i = 0; i < edit.GetItemCount(); ++i) n += edit.GetItem(i)->isWindow ? 1 : 0;
  return n;
}

template <typename T>
T* DialogOf(int handle) {
  return dynamic_cast<T*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
}

template <bool kServer>
class SuiteT : public nationtest::SuiteT<kServer> {
 protected:
  void SetUp() override {
    nationtest::SuiteT<kServer>::SetUp();
    USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
    user.iUserID = kOwnId;
    user.strNickname = "Ayla";
    user.iNationID = kOwnNation;
    user.iCorpsID = kOwnCorps;
    WORLD_TIME::s_ZoneSec = kZoneSec;
  }

  // The mailbox and its pages, made as the resource bar makes them.
  CDlgmailbox* Mailbox() { return hudtest::Make<CDlgmailbox>(CDlgmailbox::IDD); }
  template <typename T>
  T* Page(int page) {
    return DialogOf<T>(Mailbox()->PageHandle(page));
  }
  CDlgplayermail* Received() { return Page<CDlgplayermail>(CDlgmailbox::kPageReceived); }
  CDlgsystemmail* System() { return Page<CDlgsystemmail>(CDlgmailbox::kPageSystem); }
  CDlgsendmail* Sent() { return Page<CDlgsendmail>(CDlgmailbox::kPageSent); }
  CDlgwritingmail* Writing() { return Page<CDlgwritingmail>(CDlgmailbox::kPageWriting); }
  CDlgreadmail* Reader() {
    return DialogOf<CDlgreadmail>(GetUI()->CreateDialog(CDlgreadmail::IDD, Mailbox()->GetHandle()));
  }

  // The requests of op since the mark, once everything sent before has
  // reached the server.
  std::vector<Json::Value> Bodies(int op) {
    Flush();
    std::vector<Json::Value> out;
    for (const herotest::Request& r : this->Requests()) {
      if (r.op == op) out.push_back(r.body);
    }
    return out;
  }
  int Count(int op) { return static_cast<int>(Bodies(op).size()); }
  void Flush() {
    size_t before = 0;
    for (const herotest::Request& r : this->Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(this->WaitRequests(9, before + 1));
  }
  // A tap on a list's cell, as the list reports it to its page.
  static void TapCell(CMailListPage& page, int row, int column) {
    page.m_listMails.SetSelRow(row);
    page.m_listMails.SetSelCol(column);
    CWndObject* cell = page.m_listMails.GetColObj(row, column);
    ASSERT_NE(cell, nullptr);
    page.RefWndPro(enREFEVENT_MOUSECLICKED, cell, {0, 0}, nullptr);
  }
  static void Answer(bool confirm) {
    CDlgSysMessageBox* box = nationtest::SuiteT<kServer>::Box();
    ASSERT_NE(box, nullptr);
    if (confirm) {
      box->OnBtnconfirm1Click();
    } else {
      box->OnBtncancelClick();
    }
  }
};

using ServerSuite = SuiteT<true>;
using LocalSuite = SuiteT<false>;

}  // namespace mailtest
