// The road through the login dialogs against the scripted server: the
// account box gets a passport and remembers the account with its secret in
// the store, the server list arrives and logs in, and role creation sends
// its request with the name as JSON. The passport request runs beside the
// frames, under the request wait, and what it brings is told: a passport,
// a refusal, an answer that cannot be read, a service that does not answer.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HudTestSupport.h"
#include "MemoryCredentialStore.h"
#include "RecordingNetHooks.h"
#include "Scenes.h"
#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/NetDataCenter.h"
#include "core/net/NetClientHooks.h"
#include "core/net/PassportReply.h"
#include "core/scenes/LoadingLayer.h"
#include "engine/BaseFunc.h"
#include "core/SystemDirector.h"
#include "core/scenes/LoginSceneController.h"
#include "hud/DlgCreateRole.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/DlgSysLogin.h"
#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/ClientSettings.h"
#include "platform/JsonGet.h"
#include "platform/CIniFile.h"
#include "platform/Clock.h"
#include "platform/MainThreadQueue.h"
#include "ui/TString.h"

namespace loginroad_test {

constexpr int kWaitMs = 10000;

class LoginRoadTest : public ::testing::Test {
 protected:
  LoginRoadTest() : hooks(false) {}

  void SetUp() override {
    CDlgServerInsideBg::s_startDownload = [] {};
    ASSERT_TRUE(server.Start(Script()));
    ASSERT_TRUE(server.PointClientHere("HttpTimeoutMs=3000\n"));
    Center().InitNetSokcet();
  }
  void TearDown() override { Center().Shutdown(); }
  virtual std::string Script() { return "{}"; }

  CNetDataCenter& Center() { return *static_cast<CNetDataCenter*>(getNetDataCenter()); }

  // Hands a reply on as the frame loop does: to every dialog.
  virtual void HandOn(Json::Value& value) { GetUI()->newNetPackage(&value); }
  // Takes in what worker threads handed back (the passport's outcome), as
  // the frame does before it reads the queue, and hands every queued reply
  // on; true once one matches.
  bool DeliverQueued(const std::function<bool(const Json::Value&)>& match) {
    platform::RunMainThreadTasks();
    Json::Value value;
    while (Center().read_FrontNetData(value)) {
      Center().remove_FrontNetData();
      HandOn(value);
      if (match && match(value)) return true;
    }
    return false;
  }
  // Delivers until a reply matches.
  bool PumpUntil(const std::function<bool(const Json::Value&)>& match) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
      if (DeliverQueued(match)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static std::function<bool(const Json::Value&)> Op(int op) {
    return [op](const Json::Value& v) { return v.isMember("op") && jsonget::Int(v, "op") == op; };
  }
  // The outcome of a passport request: a granted reply or its failure.
  static bool PassportOutcome(const Json::Value& v) {
    return PassportIdGranted(v, "passportId") || PassportIdGranted(v, "user_id") ||
           jsonget::Int(v, "op") == kOpPassportFailed;
  }
  // Scripts the passport service's answer: a reply object as the server
  // takes it, or null for its own.
  void ScriptPassport(const Json::Value& reply) {
    Json::Value command;
    command["cmd"] = "http";
    command["path"] = kPassportPath;
    command["reply"] = reply;
    ASSERT_TRUE(server.Command(Json::FastWriter().write(command)));
  }
  static constexpr const char* kPassportPath = "/index.php?act=Iphone.getPassportInfo";

  testsupport::RecordingNetHooks hooks;
  testsupport::MemoryCredentialStore store;
  testsupport::ScriptedServer server;
  hudtest::Screen screen;
};

TEST_F(LoginRoadTest, PassportServerListLoginAndRoleCreation) {
  CDlgSysLogin* login = hudtest::Make<CDlgSysLogin>(CDlgSysLogin::IDD);
  ASSERT_NE(login, nullptr);
  // Both boxes have their word beside them.
  EXPECT_STREQ(login->m_stLabel.GetWindowText(), HudText(13400001));
  EXPECT_STREQ(login->m_stPasswordLabel.GetWindowText(), HudText(13400002));
  login->m_comboAccount.SetWindowText("new player");
  login->m_editPassword.SetWindowText("p&ss word");
  login->m_chkAutoLogin.SetChecked(true);
  login->m_btnEnter.m_OnClick();
  EXPECT_EQ(g_GameVersion, CDlgSysLogin::kVersionPassword);

  Json::Value http;
  ASSERT_TRUE(server.WaitForEvent("http", -1, kWaitMs, &http));
  EXPECT_NE(http["raw"].asString().find("username=new%20player"), std::string::npos) << http["raw"].asString();
  EXPECT_EQ(http["userpass_crc32"].asUInt(), testsupport::PasswordMark("p&ss word"));
  ASSERT_TRUE(PumpUntil([](const Json::Value& v) { return v.isMember("passportId"); }));
  // Not remembered before the game server accepted the login.
  EXPECT_FALSE(std::filesystem::exists(CUserAccounts::FilePath()));
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurAccount.strAccount, "new player");
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurAccount.strPassportID, "P-new player");

  CDlgServerInsideBg* list = hudtest::Make<CDlgServerInsideBg>(CDlgServerInsideBg::IDD);
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->m_stAccount.GetWindowText(), "new player");
  GetServerListThread(nullptr);
  ASSERT_TRUE(PumpUntil(Op(CDlgServerInsideBg::kOpServerList)));
  ASSERT_EQ(list->m_btnEntry[0].GetStatus(), enSTATUS_NORMAL);
  list->m_btnEntry[0].m_OnClick();
  ASSERT_TRUE(PumpUntil(Op(6)));
  EXPECT_TRUE(Center().IsConnected());

  CIniFile ini;
  ASSERT_TRUE(ini.ReadFile(CUserAccounts::FilePath()));
  EXPECT_STREQ(ini.GetValue("1", "username"), "new player");
  EXPECT_STREQ(ini.GetValue("1", "password"), "");
  EXPECT_EQ(ini.GetValueI("count", "autologin"), 1);
  EXPECT_EQ(store.secrets["new player"], "p&ss word");

  CDlgCreateRole* role = hudtest::Make<CDlgCreateRole>(CDlgCreateRole::IDD);
  ASSERT_NE(role, nullptr);
  const std::string name = "Lord \"Q\" \xe5\x90\x8d";
  role->SetParam(CDlgCreateRole::kCodeName, const_cast<char*>(name.c_str()));
  role->SetParam(CDlgCreateRole::kCodeStateId, reinterpret_cast<void*>(static_cast<intptr_t>(2)));
  role->OnBtnSex2Click();
  role->m_btnEnter.m_OnClick();
  Json::Value frame;
  ASSERT_TRUE(server.WaitForEvent("frame", 203, kWaitMs, &frame));
  Json::Value body;
  const std::string text = frame["fields"][0].asString();
  ASSERT_TRUE(jsonget::Parse(text.data(), text.size(), body)) << text;
  EXPECT_EQ(body["name"].asString(), name);
  EXPECT_EQ(body["state"].asInt(), 2);
  EXPECT_EQ(body["icon"].asInt(), 10);
  EXPECT_EQ(body["sex"].asInt(), 2);
  EXPECT_EQ(body["feature"].asInt(), 1);
  // The server's generic success asks for the own user record.
  ASSERT_TRUE(PumpUntil(Op(104)));
  EXPECT_TRUE(server.WaitForEvent("frame", 201, kWaitMs));
}

// The demo's guarded account: its own password logs in, another is
// refused; a refusal and a service that cannot be reached say different
// things. A password goes in the clear only to this computer, or where the
// settings plainly allow it; https is tried wherever it leads.
class PassportRefusalTest : public LoginRoadTest {
 protected:
  std::string Script() override { return R"({"accounts": {"guarded": "open sesame"}})"; }
  // The passport requests the server has received so far.
  int PassportRequests() {
    int n = 0;
    for (const Json::Value& event : server.Events()) {
      n += jsonget::String(event, "event") == "http" &&
           jsonget::String(event, "path").find("getPassportInfo") != std::string::npos;
    }
    return n;
  }
};

SHARES_A_PROCESS(PassportRefusalTest);

TEST_F(PassportRefusalTest, RefusalAndUnreachableServiceSayDifferentThings) {
  struct Case {
    const char* name;
    const char* password;
    // Null: the scripted server; "PORT" stands for its port.
    const char* passportUrl;
    const char* netLines;  // more settings of [net]
    int text;              // 0: no box, a passport
    int asked;             // passport requests the server heard: 0, 1, or -1 unread
    const char* body = nullptr;  // the service's answer; null: its own
    int status = 200;
  };
  // 0.0.0.0 is not this computer's loopback address by its form, yet a
  // connection to it reaches the scripted server, which listens there.
  const Case cases[] = {
      {"wrong password", "sesame", nullptr, "", 13400009, 1},
      {"a refusal with no words", "sesame", nullptr, "", 13400009, 1, R"({"passportId":""})"},
      // Answers that are no passport reply at all are not told as a wrong
      // password.
      {"an empty object", "open sesame", nullptr, "", 13400011, 1, "{}"},
      {"an empty body", "open sesame", nullptr, "", 13400011, 1, ""},
      {"a list", "open sesame", nullptr, "", 13400011, 1, R"([{"passportId":"P-guarded"}])"},
      {"no JSON", "open sesame", nullptr, "", 13400011, 1, "<html>busy</html>"},
      {"an error status", "open sesame", nullptr, "", 57000086, 1, nullptr, 500},
      {"right password", "open sesame", nullptr, "", 0, 1},
      {"nothing listens", "open sesame", "http://127.0.0.1:1", "", 57000086, 0},
      {"plain to another computer", "open sesame", "http://0.0.0.0:PORT", "", 13400010, 0},
      {"plain to another computer, allowed", "open sesame", "http://0.0.0.0:PORT", "PlainPasswordOverHttp=1\n", 0, 1},
      {"plain allowed only by 1", "open sesame", "http://0.0.0.0:PORT", "PlainPasswordOverHttp=yes\n", 13400010,
       0},
      // The scripted server speaks no TLS: tried, and failed as unreachable
      // (the server's record of the broken request may come later).
      {"https to another computer", "open sesame", "https://0.0.0.0:PORT", "", 57000086, -1},
  };
  CDlgSysLogin* login = hudtest::Make<CDlgSysLogin>(CDlgSysLogin::IDD);
  ASSERT_NE(login, nullptr);
  CDlgSysMessageBox* box = hudtest::Make<CDlgSysMessageBox>(CDlgSysMessageBox::IDD);
  ASSERT_NE(box, nullptr);
  for (const Case& c : cases) {
    std::string base = c.passportUrl ? c.passportUrl : server.HttpBase();
    const size_t port = base.find("PORT");
    if (port != std::string::npos) base.replace(port, 4, std::to_string(server.HttpPort()));
    ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/client.ini",
                                       "[net]\nPassportUrl=" + base + "\nPassportUrlEdition0=" + base +
                                           "\nHttpTimeoutMs=3000\n" + c.netLines));
    GetClientSettings().Reload();
    Json::Value answer;
    if (c.body || c.status != 200) {
      answer["body"] = c.body ? c.body : "";
      answer["status"] = c.status;
    }
    ScriptPassport(answer);
    box->SetShow(false);
    box->m_stMsg.SetWindowText("");
    login->m_comboAccount.SetWindowText("guarded");
    login->m_editPassword.SetWindowText(c.password);
    const int asked = PassportRequests();
    login->m_btnEnter.m_OnClick();
    // A request that must not be made is told at once; any other ends in
    // its outcome on the queue.
    if (!box->IsVisible()) {
      EXPECT_TRUE(PumpUntil(PassportOutcome)) << c.name;
    }
    if (c.text == 0) {
      EXPECT_FALSE(box->IsVisible()) << c.name;
    } else {
      EXPECT_TRUE(box->IsVisible()) << c.name;
      EXPECT_STREQ(box->m_stMsg.GetWindowText(), HudText(c.text)) << c.name;
    }
    if (c.asked >= 0) {
      EXPECT_EQ(PassportRequests() - asked, c.asked) << c.name;
    }
  }
  EXPECT_STRNE(HudText(13400009), HudText(57000086));
  EXPECT_STRNE(HudText(13400010), HudText(57000086));
  EXPECT_STRNE(HudText(13400011), HudText(13400009));
  EXPECT_STRNE(HudText(13400011), HudText(57000086));
  // None of these logged into a game server: no account is remembered.
  EXPECT_FALSE(std::filesystem::exists(CUserAccounts::FilePath()));
  EXPECT_TRUE(store.secrets.empty());
}

// The login scene and the account box read a passport reply alike: a
// reply that grants no passport (too short an id, a number) leaves the
// refusal over the account box and the server list closed.
class PassportSceneTest : public LoginRoadTest {
 protected:
  void SetUp() override {
    LoginRoadTest::SetUp();
    scene = testsupport::AddScene<CLoginSceneController>();
    ASSERT_NE(scene, nullptr);
    CSystemDirector::setActiveScene(SCENE_LOGIN);
    scene->Load();
  }
  // The scene hears every reply before the dialogs, as in a frame.
  void HandOn(Json::Value& value) override {
    scene->newNetPackage(&value);
    GetUI()->newNetPackage(&value);
  }
  void Drain() { DeliverQueued(nullptr); }
  CLoginSceneController* scene = nullptr;
  testsupport::ScenesEnd scenesEnd;
};

TEST_F(PassportSceneTest, OnlyAGrantedPassportOpensTheServerList) {
  struct Case {
    const char* reply;
    bool granted;
  };
  const Case cases[] = {
      {R"({"passportId":"a"})", false},
      {R"({"passportId":12345})", false},
      {R"({"passportId":"ab"})", true},
  };
  CDlgSysLogin* login = hudtest::Make<CDlgSysLogin>(CDlgSysLogin::IDD);
  ASSERT_NE(login, nullptr);
  CDlgSysMessageBox* box = hudtest::Make<CDlgSysMessageBox>(CDlgSysMessageBox::IDD);
  ASSERT_NE(box, nullptr);
  for (const Case& c : cases) {
    Json::Value answer;
    answer["body"] = c.reply;
    ScriptPassport(answer);
    Vela_GLOBAL_DATA::s_CurAccount.strPassportID.clear();
    box->SetShow(false);
    login->SetShow(true);
    GetUI()->SetShow(GetUI()->CreateDialog(258, 0), false, false);
    login->m_comboAccount.SetWindowText("short id");
    login->m_editPassword.SetWindowText("pw");
    login->m_btnEnter.m_OnClick();
    ASSERT_TRUE(PumpUntil(PassportOutcome)) << c.reply;
    EXPECT_EQ(box->IsVisible(), !c.granted) << c.reply;
    EXPECT_EQ(login->IsVisible(), !c.granted) << c.reply;
    EXPECT_EQ(GetUI()->IsDlgVisible(258), c.granted) << c.reply;
    EXPECT_EQ(GetUI()->IsDlgVisible(260), c.granted) << c.reply;
    EXPECT_EQ(Vela_GLOBAL_DATA::s_CurAccount.strPassportID, c.granted ? "ab" : "") << c.reply;
    if (!c.granted) {
      EXPECT_STREQ(box->m_stMsg.GetWindowText(), HudText(13400009)) << c.reply;
    }
  }
}

std::vector<std::string> g_notices;

void RecordNotice(const char* text) { g_notices.push_back(text); }

// The request wait goes to the game's loading layer, as the game object
// wires it.
class LayerHooks : public INetClientHooks {
 public:
  LayerHooks() { SetNetClientHooks(this); }
  ~LayerHooks() override { SetNetClientHooks(nullptr); }
  void StartLoading(int timeoutMs) override { getLoadingLayer()->startLoading(timeoutMs); }
  void EndLoading() override { getLoadingLayer()->endLoading(); }
};

// A passport service that takes its time: the frame loop goes on under the
// request wait, on the program's clock, while the service holds its answer.
class PassportWaitTest : public PassportSceneTest {
 protected:
  void SetUp() override {
    PassportSceneTest::SetUp();
    // Far beyond any test step: the transfer's own time-out never ends a
    // held answer here.
    ASSERT_TRUE(server.PointClientHere("HttpTimeoutMs=30000\n"));
    g_notices.clear();
    CLoadingLayer::SetTimeoutNotice(RecordNotice);
    SetLogFolderPath(testsupport::DocDir());
    platform::ClockUseManual(100, 0);
    login = hudtest::Make<CDlgSysLogin>(CDlgSysLogin::IDD);
    box = hudtest::Make<CDlgSysMessageBox>(CDlgSysMessageBox::IDD);
    ASSERT_NE(login, nullptr);
    ASSERT_NE(box, nullptr);
    Json::Value held;
    held["hold"] = true;
    ScriptPassport(held);
  }
  void TearDown() override {
    getLoadingLayer()->endLoading();
    CLoadingLayer::SetTimeoutNotice(nullptr);
    platform::ClockUseReal();
    PassportSceneTest::TearDown();
  }
  // One frame of the game, as far as the login road sees it: the clock
  // steps, what workers handed back is taken in, the wait checks its
  // time-out, and the queued replies go to the scene and the dialogs.
  void Frame() {
    platform::ClockAdvanceMs(kFrameMs);
    Drain();
    getLoadingLayer()->process(nullptr);
  }
  // Frames until the check holds; false when it does not within the real
  // time a reply may take.
  bool FramesUntil(const std::function<bool()>& check) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!check()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Enter(const char* account) {
    login->m_comboAccount.SetWindowText(account);
    login->m_editPassword.SetWindowText("pw");
    login->m_btnEnter.m_OnClick();
  }
  bool ServerListShown() { return GetUI()->IsDlgVisible(258); }
  void Release() { ASSERT_TRUE(server.Command(std::string(R"({"cmd":"release","path":")") + kPassportPath + "\"}")); }

  static constexpr int kFrameMs = 33;
  LayerHooks layerHooks;
  CDlgSysLogin* login = nullptr;
  CDlgSysMessageBox* box = nullptr;
};

TEST_F(PassportWaitTest, FramesGoOnUnderTheWaitUntilTheAnswerComes) {
  Enter("patient");
  // The click returned while the service still holds its answer.
  ASSERT_TRUE(server.WaitForEvent("http", -1, kWaitMs));
  EXPECT_TRUE(getLoadingLayer()->isLocked());
  EXPECT_FALSE(box->IsVisible());
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    ASSERT_TRUE(getLoadingLayer()->isLocked()) << "frame " << frame;
    ASSERT_FALSE(box->IsVisible()) << "frame " << frame << ": " << box->m_stMsg.GetWindowText();
    ASSERT_FALSE(ServerListShown()) << "frame " << frame;
  }
  // Past half a second of waiting the spinner shows.
  auto* layer = static_cast<CLoadingLayer*>(getLoadingLayer());
  EXPECT_GT(layer->ElapsedMs(), 500u);
  EXPECT_TRUE(login->IsVisible());

  Release();
  ASSERT_TRUE(FramesUntil([this] { return ServerListShown(); }));
  EXPECT_FALSE(getLoadingLayer()->isLocked());
  EXPECT_FALSE(box->IsVisible());
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurAccount.strPassportID, "P-patient");
  EXPECT_EQ(Center().PassportWorkers(), 0u);
  EXPECT_TRUE(g_notices.empty());
}

TEST_F(PassportWaitTest, AnAnswerAfterTheWaitTimedOutChangesNothing) {
  Enter("late");
  ASSERT_TRUE(server.WaitForEvent("http", -1, kWaitMs));
  // The wait outlasts the transfer's own time-out, then gives up.
  for (int frame = 0; frame * kFrameMs <= 32000 + 2 * kFrameMs && g_notices.empty(); ++frame) Frame();
  ASSERT_EQ(g_notices, std::vector<std::string>{CLoadingLayer::TimeoutText()});
  EXPECT_FALSE(getLoadingLayer()->isLocked());
  EXPECT_EQ(Center().PassportWorkers(), 1u);

  // The service answers after all: a passport, handed to nobody.
  Release();
  ASSERT_TRUE(FramesUntil([this] { return Center().PassportWorkers() == 0; }));
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_FALSE(ServerListShown());
  EXPECT_TRUE(login->IsVisible());
  EXPECT_FALSE(box->IsVisible()) << box->m_stMsg.GetWindowText();
  EXPECT_EQ(g_notices.size(), 1u);
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurAccount.strPassportID, "");
  EXPECT_EQ(Center().QueuedPackets(), 0u);
  EXPECT_NE(testsupport::DayLogs().find("passport: the outcome of a request given up or replaced came; dropped"),
            std::string::npos);

  // Asked again, the player gets the answer.
  ScriptPassport(Json::Value());
  Enter("again");
  ASSERT_TRUE(FramesUntil([this] { return ServerListShown(); }));
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurAccount.strPassportID, "P-again");
  EXPECT_EQ(g_notices.size(), 1u);
}

TEST_F(PassportWaitTest, ANewRequestReplacesOneStillRunning) {
  Enter("first");
  ASSERT_TRUE(server.WaitForEvent("http", -1, kWaitMs));
  for (int frame = 0; frame * kFrameMs <= 32000 + 2 * kFrameMs && g_notices.empty(); ++frame) Frame();
  ASSERT_EQ(g_notices.size(), 1u);
  // The first is still held when the player asks again: it is given up at
  // once, its transfer ended.
  Enter("second");
  ASSERT_TRUE(server.WaitForEvent("http", -1, kWaitMs));
  ASSERT_TRUE(FramesUntil([this] { return Center().PassportWorkers() == 1; }));
  EXPECT_TRUE(getLoadingLayer()->isLocked());
  Release();
  ASSERT_TRUE(FramesUntil([this] { return ServerListShown(); }));
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurAccount.strPassportID, "P-second");
  EXPECT_EQ(Vela_GLOBAL_DATA::s_CurAccount.strAccount, "second");
  EXPECT_FALSE(box->IsVisible()) << box->m_stMsg.GetWindowText();
  EXPECT_EQ(Center().PassportWorkers(), 0u);
  EXPECT_EQ(g_notices.size(), 1u);
}

}  // namespace loginroad_test
