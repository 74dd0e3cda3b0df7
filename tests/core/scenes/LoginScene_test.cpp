// The login scene's reply handling: passport replies, the role-creation
// trigger of op 104, the own user record and the switch on op 504.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Scenes.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "core/GameAppHooks.h"
#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "core/SystemDirector.h"
#include "core/scenes/LoadingLayer.h"
#include "core/scenes/LoadingSceneController.h"
#include "core/scenes/LoginReplies.h"
#include "core/scenes/LoginSceneController.h"
#include "ui/ConstructorCtrl.h"
#include "ui/UI.h"

namespace loginscene_test {

// Gives ids 134, 135, 136, 258, 260 and 334 a dialog with no behaviour of its own, so the tests
// look at nothing but which of them the login scene shows or hides.
class StandInDlg : public CMyDialog {};

// Installs itself as the process-wide hooks while it lives and puts null back at the end, so two
// of these must not overlap: the first one destroyed would leave the other unregistered.
class RecordingHooks : public IGameAppHooks {
 public:
  RecordingHooks() { SetGameAppHooks(this); }
  ~RecordingHooks() override { SetGameAppHooks(nullptr); }
  // Answers with the running count, so the first box gets 1. A null text is kept as an empty
  // string, because a std::string must not be built from a null pointer.
  int SysMessageBox(const char* text, int, IMessageBoxDelegate*, const char*, const char*) override {
    boxes.push_back(text ? text : "");
    return static_cast<int>(boxes.size());
  }
  std::vector<std::string> boxes;
};

Json::Value Parse(const std::string& text) {
  Json::Value v;
  Json::Reader().parse(text, v);
  return v;
}

class LoginSceneTest : public ::testing::Test {
 protected:
  // The layout must be read before the scenes are added and loaded, since the dialogs take their
  // sections from it; id 134, for instance, gets the section [0-134].
  void SetUp() override {
    std::string layout;
    for (int id : {134, 135, 136, 258, 260, 334}) {
      layout += "[0-" + std::to_string(id) + "]\nx=0\ny=0\nw=100\nh=100\n";
    }
    CConstructorCtrl::GetConstructorCtrl()->GetIniCore().ReadIniText(layout.c_str());
    login = testsupport::AddScene<CLoginSceneController>();
    loading = testsupport::AddScene<CLoadingSceneController>();
    ASSERT_TRUE(login && loading);
    CSystemDirector::setActiveScene(SCENE_LOGIN);
    // The frame loop has loaded the scene (and applied its dialog set) by
    // the time replies come.
    login->Load();
  }

  int Handle(int id) { return GetUI()->CreateDialog(id, 0); }
  // Not created counts as not visible.
  bool Visible(int id) { return GetUI()->IsDlgVisible(id); }
  void Show(int id) { GetUI()->SetShow(Handle(id), true, true); }
  // The scene gets a pointer to a local value, valid only until newNetPackage returns.
  void Deliver(const std::string& text) {
    Json::Value v = Parse(text);
    login->newNetPackage(&v);
  }

  // Members are destroyed in reverse order, so scenesEnd goes first, while the hooks and the six
  // dialog registrations are still in place. Keep it last.
  testsupport::ScopedTestDialog<StandInDlg> d134{134}, d135{135}, d136{136}, d258{258}, d260{260}, d334{334};
  RecordingHooks hooks;
  CLoginSceneController* login = nullptr;
  CLoadingSceneController* loading = nullptr;
  testsupport::ScenesEnd scenesEnd;
};

SHARES_A_PROCESS(LoginSceneTest);

TEST_F(LoginSceneTest, APassportReplyWithBothKeysKeepsTheUserIdAndShowsTheServerList) {
  // Both dialogs and the overlay are switched on beforehand, so that finding them off afterwards
  // proves the reply did it.
  Show(134);
  Show(334);
  getLoadingLayer()->startLoading(30000);
  // The two ids differ on purpose: PassportText must return U-2, the user_id, and not P-1.
  Deliver(R"({"passportId":"P-1","user_id":"U-2"})");
  EXPECT_EQ("U-2", login->PassportText());
  EXPECT_FALSE(getLoadingLayer()->isLocked());
  EXPECT_FALSE(Visible(134));
  EXPECT_FALSE(Visible(334));
  EXPECT_TRUE(Visible(258));
  EXPECT_TRUE(Visible(260));

  // One without either key changes nothing.
  getLoadingLayer()->startLoading(30000);
  Deliver(R"({"error":"bad token"})");
  EXPECT_EQ("U-2", login->PassportText());
  EXPECT_TRUE(getLoadingLayer()->isLocked());
}

struct ResultCase {
  std::string reply;
  bool opensRoleCreation;
  const char* why;
};

class RoleCreationTriggerTest : public LoginSceneTest, public ::testing::WithParamInterface<ResultCase> {};

SHARES_A_PROCESS(RoleCreationTriggerTest);

TEST_P(RoleCreationTriggerTest, OnlyAMissingPlayerAnswerToOp201OpensRoleCreation) {
  Show(134);
  ASSERT_TRUE(Visible(134));
  Deliver(GetParam().reply);
  SCOPED_TRACE(GetParam().why);
  // Exactly one of the two dialogs is visible after each reply: 136 replaces 134 when the trigger
  // fires, otherwise 134 stays.
  EXPECT_EQ(GetParam().opensRoleCreation, Visible(136));
  EXPECT_EQ(!GetParam().opensRoleCreation, Visible(134));
}

// The first row meets every condition: op 104, ret 1, c_op 201 and the expected errstr. Each later
// row changes or drops just one of them, so a failure points at the condition that is no longer
// checked.
INSTANTIATE_TEST_SUITE_P(
    Replies, RoleCreationTriggerTest,
    ::testing::Values(
        ResultCase{"{\"op\":104,\"ret\":1,\"c_op\":201,\"errstr\":\"\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xB8\x8D\xE5\xAD\x98"
                   "\xE5\x9C\xA8\"}",
                   true, "UTF-8 text from the server"},
        ResultCase{"{\"op\":104,\"ret\":1,\"c_op\":201,\"errstr\":\"server busy\"}", false, "another error"},
        ResultCase{"{\"op\":104,\"ret\":2,\"c_op\":201,\"errstr\":\"\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xB8\x8D\xE5\xAD\x98"
                   "\xE5\x9C\xA8\"}",
                   false, "another ret"},
        ResultCase{"{\"op\":104,\"ret\":1,\"c_op\":301,\"errstr\":\"\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xB8\x8D\xE5\xAD\x98"
                   "\xE5\x9C\xA8\"}",
                   false, "another op"},
        ResultCase{"{\"op\":104,\"ret\":1,\"c_op\":201}", false, "no errstr"}));

// Every refused login is told: the five refusals the client knows in their
// own words, any other with its code as the server sent it.
TEST_F(LoginSceneTest, EveryRefusedLoginIsTold) {
  getIMultLangController()->SetCurLangID(2);  // English
  struct Case {
    const char* ret;
    const char* box;  // null: none
  };
  // 7 and -1 have no wording of their own and must appear with their code, sign included.
  // 2147483648 is one above the largest 32-bit int, so the code must not be squeezed through an
  // int on its way into the text.
  const Case cases[] = {
      {"0", nullptr},
      {"3", "The server is full. Please try again later."},
      {"5", "This account is already logged in elsewhere."},
      {"7", "The server refused the login (code 7)."},
      {"-1", "The server refused the login (code -1)."},
      {"2147483648", "The server refused the login (code 2147483648)."},
  };
  for (const Case& c : cases) {
    // The hooks outlive the loop and each reply ends the overlay, so both are reset per case;
    // otherwise a box from the previous row would be counted again.
    hooks.boxes.clear();
    getLoadingLayer()->startLoading(30000);
    Deliver(std::string("{\"op\":6,\"ret\":") + c.ret + "}");
    EXPECT_FALSE(getLoadingLayer()->isLocked()) << c.ret << ": every login reply ends the overlay";
    EXPECT_EQ(hooks.boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{}) << c.ret;
  }
}

TEST_F(LoginSceneTest, TheOwnUserRecordSetsTheFirstViewAndTheMapIdSwitchesToLoading) {
  // The view is centred 35 above the capital: y 200 becomes 165, while x stays 300.
  Deliver(R"({"op":202,"id":5,"capitalPos":[300,200],"nationID":3,"nickname":"Lord"})");
  EXPECT_EQ(300, Vela_GLOBAL_DATA::s_MainMapInitViewPos.x);
  EXPECT_EQ(165, Vela_GLOBAL_DATA::s_MainMapInitViewPos.y);
  EXPECT_EQ(3, Vela_GLOBAL_DATA::s_OwnerNationID);
  // A capital at the bottom of the int range: the view above it stays there.
  Deliver(R"({"op":202,"id":5,"capitalPos":[300,-2147483648],"nationID":3,"nickname":"Lord"})");
  // Taking 35 from INT_MIN would overflow, so the result has to stop at INT_MIN instead of
  // wrapping to a large positive y.
  EXPECT_EQ(INT_MIN, Vela_GLOBAL_DATA::s_MainMapInitViewPos.y);
  EXPECT_EQ("Lord", Vela_GLOBAL_DATA::s_CurUser.strNickname);

  Show(258);
  // One reply does three things: it stores the map id, hides the server list and makes the loading
  // scene active.
  Deliver(R"({"op":504,"mapID":8184})");
  EXPECT_EQ(8184, getGameMapLocalCache()->m_nMapID);
  EXPECT_FALSE(Visible(258));
  EXPECT_EQ(loading, CSystemDirector::getActiveScene());
}

TEST_F(LoginSceneTest, ConfirmingTheMessageBoxReturnsToTheAccountDialog) {
  Show(135);
  // The second argument decides: 0 leaves dialog 135 open, 1 closes it and brings up 134.
  login->MessageBoxCallBack(1, 0);
  EXPECT_TRUE(Visible(135));
  login->MessageBoxCallBack(1, 1);
  EXPECT_FALSE(Visible(135));
  EXPECT_TRUE(Visible(134));
}

}  // namespace loginscene_test
