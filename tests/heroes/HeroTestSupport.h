#pragma once
// What the hero screen's tests share: replies handed to the dialogs as the
// frame loop hands them, a scripted server started once per test suite with
// the requests it received since a mark, the floating alert line, and
// recording stand-ins for the windows of other areas the screen opens.
#include <json/json.h>

#include <chrono>
#include <cstdlib>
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
#include "core/Utf8Convert.h"
#include "core/NetDataCenter.h"
#include "heroes/HeroRecord.h"
#include "platform/JsonGet.h"
#include "ui/UI.h"

namespace herotest {

inline Json::Value Parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(jsonget::Parse(text.data(), text.size(), v)) << text;
  return v;
}

// A reply handed to every created dialog.
inline void Reply(const Json::Value& reply) {
  Json::Value copy = reply;
  GetUI()->newNetPackage(&copy);
}
inline void Reply(const char* text) { Reply(Parse(text)); }
inline void Reply(const std::string& text) { Reply(Parse(text)); }

// The floating alert line as UTF-8, and clearing it.
inline std::string Alert() {
  char* utf8 = ConvertUnicodeToUtf8(g_UsrAlertMsg.c_str());
  const std::string text = utf8 ? utf8 : "";
  std::free(utf8);
  return text;
}
inline void ClearAlert() { g_UsrAlertMsg.clear(); }

// A request the server received: its op and its body (null without one).
struct Request {
  int op = 0;
  Json::Value body;
};

// One scripted server for the whole suite; each test starts with nothing of
// an earlier one in flight and marks where its own requests start. Suites
// whose tests hand every reply in themselves run without one (requests then
// go nowhere).
template <bool kServer>
class ServerSuiteT : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_hooks = std::make_unique<testsupport::RecordingNetHooks>(false);
    if (!kServer) return;
    s_server = std::make_unique<testsupport::ScriptedServer>();
    // The marker request (op 9) goes unanswered: an answer arriving later
    // would end whatever request wait a test has started by then.
    s_up = s_server->Start("{}", 300) && s_server->Command(R"({"cmd":"reply","op":9,"replies":[]})") &&
           testsupport::LogInToScriptedServer(*s_server);
  }
  static void TearDownTestSuite() {
    if (kServer) testsupport::NetCenter().Shutdown();
    s_server.reset();
    s_hooks.reset();
  }
  void SetUp() override {
    if (!kServer) return;
    ASSERT_TRUE(s_up);
    ASSERT_TRUE(testsupport::SettleConnection(*s_server, 9));
    m_mark = s_server->Events().size();
  }

  // Scripts the replies to an op (a JSON list of replies).
  void Script(int op, const std::string& replies) {
    Json::Value command;
    command["cmd"] = "reply";
    command["op"] = op;
    command["replies"] = Parse(replies);
    std::string line = Json::FastWriter().write(command);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    ASSERT_TRUE(s_server->Command(line));
  }
  // Hands queued replies to the dialogs until one of the op has gone.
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
  // Drops what is queued.
  void Drain() {
    Json::Value v;
    while (testsupport::NetCenter().read_FrontNetData(v)) testsupport::NetCenter().remove_FrontNetData();
  }
  // Waits for the count-th request of op since the mark.
  bool WaitRequests(int op, size_t count, int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      size_t n = 0;
      for (const Request& r : Requests()) n += r.op == op ? 1 : 0;
      if (n >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // The frames received since the mark, in order.
  std::vector<Request> Requests() {
    std::vector<Request> out;
    const std::vector<Json::Value>& events = s_server->Events();
    for (size_t i = m_mark; i < events.size(); ++i) {
      const Json::Value& e = events[i];
      if (jsonget::String(e, "event") != "frame") continue;
      Request r;
      r.op = jsonget::Int(e, "op");
      const Json::Value& fields = jsonget::Member(e, "fields");
      const std::string body = jsonget::ToString(jsonget::Element(fields, 0));
      if (!body.empty()) jsonget::Parse(body.data(), body.size(), r.body);
      out.push_back(r);
    }
    return out;
  }
  std::vector<int> RequestOps() {
    std::vector<int> ops;
    for (const Request& r : Requests()) {
      if (r.op != 1 && r.op != 2) ops.push_back(r.op);
    }
    return ops;
  }
  // The last request of op since the mark; a null body when there is none.
  Json::Value LastBody(int op) {
    Json::Value body;
    for (const Request& r : Requests()) {
      if (r.op == op) body = r.body;
    }
    return body;
  }
  // Marks the start of the next requests, once everything sent before has
  // reached the server (a request of no meaning, op 9, goes last).
  void Mark() {
    size_t before = 0;
    for (const Request& r : Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(WaitRequests(9, before + 1));
    m_mark = s_server->Events().size();
  }

  static inline std::unique_ptr<testsupport::RecordingNetHooks> s_hooks;
  static inline std::unique_ptr<testsupport::ScriptedServer> s_server;
  static inline bool s_up = false;
  size_t m_mark = 0;
};

using ServerSuite = ServerSuiteT<true>;

}  // namespace herotest

#include "EngineDevice.h"
#include "TestRoot.h"
#include "engine/GameDataSet.h"
#include "heroes/DlgHerobg.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/Clock.h"
#include "ui/MySprite.h"

namespace herotest {

// The engine's drawing device, so that the sprites have pictures, and the
// hero screen made through the dialog manager; with or without the server.
template <bool kServer>
class ScreenSuiteT : public ServerSuiteT<kServer> {
 protected:
  static void SetUpTestSuite() {
    ServerSuiteT<kServer>::SetUpTestSuite();
    s_art = testsupport::StartEngineDevice();
    if (s_art) GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  }
  void SetUp() override {
    ServerSuiteT<kServer>::SetUp();
    ASSERT_TRUE(s_art);
    platform::ClockUseManual(1000, 0);
    ClearAlert();
    dlg = hudtest::Make<CDlgherobg>(CDlgherobg::IDD);
    ASSERT_NE(dlg, nullptr);
    GetUI()->SetShow(dlg->GetHandle(), true, true);
    // Every test starts on the first row, whatever an earlier one chose.
    dlg->SetParam(CDlgherobg::kCodeShowHero, HeroParam(0));
    if (kServer) this->Mark();
  }
  void TearDown() override { platform::ClockUseReal(); }

  // The source rectangle of a sprite frame as an image shows it.
  static tagRECT FrameRect(int spriteId, int frame) {
    tagRECT rect{0, 0, 0, 0};
    CMySprite* sprite = HeroSpriteOf(spriteId);
    if (sprite && sprite->GetFrameRect(frame, &rect)) {
      ++rect.right;
      ++rect.bottom;
    }
    return rect;
  }
  static bool Shows(const CCtrlImage& image, int spriteId, int frame) {
    const tagRECT want = FrameRect(spriteId, frame);
    return image.m_pImage && image.m_pImage == HeroSpriteOf(spriteId)->GetImageObj() &&
           image.m_rcSrc.left == want.left && image.m_rcSrc.top == want.top && image.m_rcSrc.right == want.right &&
           image.m_rcSrc.bottom == want.bottom;
  }
  // A touch down and up on a window, as the window application reports it.
  static void Press(CWndObject& wnd) { wnd.MouseDownHandler(&wnd, {0, 0}, nullptr); }
  static void Lift(CWndObject& wnd) { wnd.MouseUpHandler(&wnd, {0, 0}, nullptr); }
  // The shared message box: shown, its text, and an answer.
  static CDlgSysMessageBox* Box() {
    const int handle = GetUI()->CreateDialog(CDlgSysMessageBox::IDD, 0);
    return dynamic_cast<CDlgSysMessageBox*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  }
  static void Answer(bool confirm) {
    ASSERT_NE(Box(), nullptr);
    if (confirm) {
      Box()->OnBtnconfirm1Click();
    } else {
      Box()->OnBtncancelClick();
    }
  }

  static inline bool s_art = false;
  hudtest::Screen screen;
  CDlgherobg* dlg = nullptr;
};

using ScreenSuite = ScreenSuiteT<true>;
using ArtSuite = ScreenSuiteT<false>;

}  // namespace herotest
