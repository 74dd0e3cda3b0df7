#pragma once
// What the chat tests share: the three chat dialogs made and wired by the
// main menu, the own player, replies handed in as the frame loop hands
// them, a scripted server for a suite, and pages read back as text and
// links.
#include <json/json.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../hud/HudTestSupport.h"
#include "RecordingNetHooks.h"
#include "RecordingParamDialog.h"
#include "ScriptedLogin.h"
#include "ScriptedServer.h"
#include "core/GameApp.h"
#include "core/GlobalData.h"
#include "core/ScreenUserMsg.h"
#include "core/Utf8Convert.h"
#include "hud/DlgMainMenu.h"
#include "platform/Clock.h"
#include "platform/JsonGet.h"
#include "social/DlgChat.h"
#include "social/DlgChatView.h"
#include "social/DlgChatViewPop.h"
#include "ui/TString.h"
#include "ui/UI.h"

namespace chattest {

constexpr int kOwnId = 7;
constexpr const char* kOwnName = "Ayla";

inline Json::Value Parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(jsonget::Parse(text.data(), text.size(), v)) << text;
  return v;
}

inline void Reply(const std::string& text) {
  Json::Value v = Parse(text);
  GetUI()->newNetPackage(&v);
}

inline std::string Utf8(const std::string& gb18030) { return CTString::GB2UTF8(gb18030.c_str()); }

// An edit's text as UTF-8.
inline std::string Text(const CCtrlEdit& edit) { return Utf8(edit.GetText()); }

// An edit's links as "text@target" (UTF-8), in order.
inline std::vector<std::string> Links(const CCtrlEdit& edit) {
  std::vector<std::string> out;
  const tagLinkAtt* link = nullptr;
  std::string text;
  auto flush = [&] {
    if (link) out.push_back(Utf8(text) + "@" + Utf8(link->href));
    link = nullptr;
    text.clear();
  };
  for (int i = 0; i < edit.GetItemCount(); ++i) {
    const tagTextItem& item = *edit.GetItem(i);
    if (item.link != link) flush();
    link = item.link;
    if (link) text += item.text;
  }
  flush();
  return out;
}

// The floating alert line as UTF-8.
inline std::string Alert() {
  char* utf8 = ConvertUnicodeToUtf8(g_UsrAlertMsg.c_str());
  const std::string text = utf8 ? utf8 : "";
  std::free(utf8);
  return text;
}

// The three chat dialogs as the main menu makes and wires them, for the own
// player kOwnId "Ayla" of nation 7 and corps 25.
class ChatDialogs {
 public:
  ChatDialogs() {
    USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
    user.iUserID = kOwnId;
    user.strNickname = kOwnName;
    user.iNationID = 7;
    user.iCorpsID = 25;
    CScreenUserMsg::GetInstance()->Reset();
    menu = hudtest::Make<CDlgMainMenu>(CDlgMainMenu::IDD);
    auto* ui = static_cast<CUI*>(GetUI());
    bar = dynamic_cast<CDlgChat*>(ui->GetDlg(menu->ChatHandle(CDlgMainMenu::kDlgChat)));
    view = dynamic_cast<CDlgChatView*>(ui->GetDlg(menu->ChatHandle(CDlgMainMenu::kDlgChatView)));
    pop = dynamic_cast<CDlgChatViewPop*>(ui->GetDlg(menu->ChatHandle(CDlgMainMenu::kDlgChatViewPop)));
  }
  CCtrlEdit& Page(int page) { return view->m_editPages[page]; }

  CDlgMainMenu* menu = nullptr;
  CDlgChat* bar = nullptr;
  CDlgChatView* view = nullptr;
  CDlgChatViewPop* pop = nullptr;
};

// One scripted server for a suite, logged in; each test marks where its
// own frames start.
class ServerSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_hooks = std::make_unique<testsupport::RecordingNetHooks>(false);
    s_server = std::make_unique<testsupport::ScriptedServer>();
    // Op 9 goes unanswered: it marks the start of each test.
    s_up = s_server->Start("{}", 300) && s_server->Command(R"({"cmd":"reply","op":9,"replies":[]})") &&
           testsupport::LogInToScriptedServer(*s_server);
  }
  static void TearDownTestSuite() {
    testsupport::NetCenter().Shutdown();
    s_server.reset();
    s_hooks.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(s_up);
    ASSERT_TRUE(testsupport::SettleConnection(*s_server, 9));
    m_mark = s_server->Events().size();
  }

  // Has the server push a message and hands it to the dialogs.
  bool Push(const std::string& body) {
    Json::Value command;
    command["cmd"] = "send";
    command["body"] = Parse(body);
    command["mode"] = "plain";
    std::string line = Json::FastWriter().write(command);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (!s_server->Command(line)) return false;
    return Deliver(jsonget::Int(command["body"], "op"));
  }
  bool Deliver(int op, int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      Json::Value v;
      if (testsupport::NetCenter().read_FrontNetData(v)) {
        testsupport::NetCenter().remove_FrontNetData();
        GetUI()->newNetPackage(&v);
        if (jsonget::Int(v, "op") == op) return true;
        continue;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // The fields of the chat frames (op 10) since the mark, waiting for count.
  std::vector<std::vector<std::string>> ChatFrames(size_t count, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::vector<std::string>> out;
    do {
      out.clear();
      const std::vector<Json::Value>& events = s_server->Events();
      for (size_t i = m_mark; i < events.size(); ++i) {
        const Json::Value& e = events[i];
        if (jsonget::String(e, "event") != "frame" || jsonget::Int(e, "op") != 10) continue;
        std::vector<std::string> fields;
        for (const Json::Value& f : e["fields"]) fields.push_back(f.asString());
        out.push_back(fields);
      }
      if (out.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return out;
  }

  static inline std::unique_ptr<testsupport::RecordingNetHooks> s_hooks;
  static inline std::unique_ptr<testsupport::ScriptedServer> s_server;
  static inline bool s_up = false;
  size_t m_mark = 0;
};

}  // namespace chattest
