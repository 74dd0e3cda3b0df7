// The road through the login dialogs against the scripted server: the
// account box gets a passport and remembers the account with its secret in
// the store, the server list arrives and logs in, and role creation sends
// its request with the name as JSON.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "HudTestSupport.h"
#include "MemoryCredentialStore.h"
#include "RecordingNetHooks.h"
#include "Scenes.h"
#include "ScriptedServer.h"
#include "SharedProcess.h"
#include "TestRoot.h"
#include "core/GlobalData.h"
#include "core/NetDataCenter.h"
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

  // Hands queued replies to every dialog, as the frame loop does, until
  // one matches.
  bool PumpUntil(const std::function<bool(const Json::Value&)>& match) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
      Json::Value value;
      while (Center().read_FrontNetData(value)) {
        Center().remove_FrontNetData();
        GetUI()->newNetPackage(&value);
        if (match(value)) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static std::function<bool(const Json::Value&)> Op(int op) {
    return [op](const Json::Value& v) { return v.isMember("op") && jsonget::Int(v, "op") == op; };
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
    if (c.text == 0) {
      EXPECT_TRUE(PumpUntil([](const Json::Value& v) { return v.isMember("passportId"); })) << c.name;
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
  // Hands every queued reply to the scene and the dialogs, as a frame does.
  void Drain() {
    Json::Value value;
    while (Center().read_FrontNetData(value)) {
      Center().remove_FrontNetData();
      scene->newNetPackage(&value);
      GetUI()->newNetPackage(&value);
    }
  }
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
    // The reply was queued before the request returned.
    EXPECT_EQ(Center().QueuedPackets(), 1u) << c.reply;
    Drain();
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

}  // namespace loginroad_test
