#include "ui/WndApp.h"

#include <gtest/gtest.h>

#include "SharedProcess.h"
#include "UITestSupport.h"
#include "platform/RecordingSoundEngine.h"
#include "ui/CtrlButton.h"
#include "ui/FocusEdit.h"
#include "ui/UIServices.h"

namespace wndapp_test {

using namespace uitest;

// A dialog holding one button; the dialog logs the reference events, the
// button its click and drag delegates.
class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dlg.m_log = &m_log;
    // The null parent makes the dialog top-level. Child rectangles count from its corner, so the
    // button's left edge 10 lies at 100 + 10 = 110 on the screen.
    Place(m_dlg, 100, {100, 100, 400, 400}, nullptr);
    Place(m_button, 1, {10, 10, 110, 60}, &m_dlg);  // screen 110..210 x 110..160
    m_button.m_OnClick.bind([this] { m_log.push_back("click"); });
    m_button.m_OnDrag.bind([this] { m_log.push_back("drag"); });
  }

  testsupport::RecordingUIRenderer m_renderer;
  // Declared before m_dlg, which holds a pointer to it: members are destroyed in reverse order, so
  // the log outlives the dialog.
  Log m_log;
  LoggingDlg m_dlg;
  CCtrlButton m_button;
};

struct Step {
  char kind;  // 'd' down, 'm' move (relative), 'u' up
  int x, y;
};

struct DispatchCase {
  const char* name;
  std::vector<Step> steps;
  Log expected;
  bool dialogIsModal = false;
};

class DispatchOrderTest : public DispatchTest, public ::testing::WithParamInterface<DispatchCase> {};

SHARES_A_PROCESS(DispatchOrderTest);

TEST_P(DispatchOrderTest, ReferenceEventsArriveInOrder) {
  // Has to come before the first step, since the down already decides whether the window is
  // raised.
  if (GetParam().dialogIsModal) CWndApp::GetApp()->SetModalWnd(&m_dlg);
  for (const Step& s : GetParam().steps) {
    if (s.kind == 'd') Down(s.x, s.y);
    if (s.kind == 'm') Move(s.x, s.y);
    if (s.kind == 'u') Up(s.x, s.y);
  }
  EXPECT_EQ(m_log, GetParam().expected);
}

// What a down on the button logs while no window is modal. "ref12:1" is the bring-to-front event;
// the modal case below lacks just this entry and therefore spells out its whole list.
const Log kPress = {"ref1:1", "ref3:1", "ref6:0", "ref12:1", "ref4:1"};

// Takes the first list by value, so appending leaves the shared kPress unchanged.
Log Then(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The button spans x 110 to 210. A move of 200 takes the touch from 150 to 350 and a move of -200
// brings it back; a move of 100 ends at 250, past the button but still on the dialog, which
// reaches to 400. Only a release over the button adds the second "ref3:1", "click" and "ref16:1".
INSTANTIATE_TEST_SUITE_P(
    Touches, DispatchOrderTest,
    ::testing::Values(
        DispatchCase{"Tap", {{'d', 150, 150}, {'u', 150, 150}},
                     Then(kPress, {"ref5:1", "ref3:1", "click", "ref16:1", "ref2:1"})},
        // Every move while pressed drags the pressed window; the release
        // back over it is still a click.
        DispatchCase{"DragOutAndBack",
                     {{'d', 150, 150}, {'m', 200, 0}, {'m', -200, 0}, {'u', 150, 150}},
                     Then(kPress, {"drag", "drag", "ref5:1", "ref3:1", "click", "ref16:1", "ref2:1"})},
        // Released over the dialog: the button leaves, no click.
        DispatchCase{"DragOutAndRelease", {{'d', 150, 150}, {'m', 100, 0}, {'u', 250, 150}},
                     Then(kPress, {"drag", "ref5:1", "ref2:1"})},
        // A tap inside the modal dialog leaves the order of the top-level
        // windows alone: no bring-to-front event.
        DispatchCase{"TapInsideTheModalDialog",
                     {{'d', 150, 150}, {'u', 150, 150}},
                     {"ref1:1", "ref3:1", "ref6:0", "ref4:1", "ref5:1", "ref3:1", "click", "ref16:1", "ref2:1"},
                     true}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class DispatchFreshTest : public DispatchTest {};

SHARES_A_PROCESS(DispatchTest);

TEST_F(DispatchTest, DownOnNothingDeactivatesAndLetsTheSceneHaveIt) {
  // This tap leaves the button active and hovered, so that the touch on empty space has something
  // to undo.
  EXPECT_EQ(Down(150, 150), 1);
  EXPECT_EQ(Up(150, 150), 1);
  m_log.clear();
  EXPECT_EQ(Down(900, 700), 0);
  EXPECT_EQ(m_log, (Log{"ref2:1", "ref7:0"}));  // left the hovered button; inactive
  EXPECT_FALSE(m_button.IsActive());
  EXPECT_EQ(Up(900, 700), 0);
}

TEST_F(DispatchFreshTest, ClickPlaysTheClickSoundBeforeTheDelegate) {
  auto engine = std::make_unique<platform::RecordingSoundEngine>();
  // The unique_ptr is moved away on the next line; this raw pointer reads the recorder while it
  // stays installed.
  platform::RecordingSoundEngine* sound = engine.get();
  platform::SetSoundEngine(std::move(engine));
  size_t callsAtClick = 0;
  // Notes how many sound calls exist at the moment the delegate runs. Two means that the sound was
  // already loaded and started; 0 would mean the delegate came first.
  m_button.m_OnClick.bind([&] { callsAtClick = sound->Calls().size(); });
  Down(150, 150);
  Up(150, 150);
  // ASSERT stops the test here on a mismatch, because the lines below index the first two calls.
  ASSERT_EQ(callsAtClick, 2u);
  EXPECT_NE(sound->Calls()[0].find("sound/click.wav"), std::string::npos);
  EXPECT_EQ(sound->Calls()[1], "StartEffect 1");
  platform::SetSoundEngine(nullptr);
}

TEST_F(DispatchTest, ADownAfterASwallowedUpEndsTheOldPressAndIsNotLost) {
  CCtrlButton other;
  Place(other, 2, {150, 10, 250, 60}, &m_dlg);  // screen 250..350 x 110..160
  Down(150, 150);
  // The up never reaches the toolkit; the next tap lands elsewhere.
  EXPECT_EQ(Down(300, 150), 1);
  // The second down has to reset the old button itself, as no up will ever do it, and only then
  // make the new one the pressed window.
  EXPECT_EQ(m_button.GetStatus(), enSTATUS_NORMAL);
  EXPECT_EQ(CWndApp::GetApp()->GetPressWnd(), &other);
  int clicks = 0;
  other.m_OnClick.bind([&] { ++clicks; });
  Up(300, 150);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DispatchTest, TopLevelWindowComesToFrontUnlessInsideTheModalWindow) {
  LoggingDlg front;
  Place(front, 200, {0, 0, 50, 50}, nullptr);
  CAppWnd& root = CWndApp::GetApp()->GetRootWnd();
  // The last child is the frontmost one. The later-placed dialog 200 starts there, so the tap on
  // dialog 100 has a visible effect.
  ASSERT_EQ(ChildIds(root).back(), 200);
  Down(150, 150);
  Up(150, 150);
  EXPECT_EQ(ChildIds(root).back(), 100);

  CWndApp::GetApp()->SetModalWnd(&front);
  // With a modal window set, a point on another dialog and a point on nothing are both refused;
  // (10, 10) lies inside the modal rectangle 0..50 and passes.
  EXPECT_FALSE(CWndApp::GetApp()->ChkMessageLoop({150, 150}));
  EXPECT_FALSE(CWndApp::GetApp()->ChkMessageLoop({900, 700}));
  EXPECT_TRUE(CWndApp::GetApp()->ChkMessageLoop({10, 10}));
  // Puts the modal dialog rearmost, so that a raise by the tap would show as id 200 leaving the
  // first place.
  front.BindToBackEx();
  Down(10, 10);
  Up(10, 10);
  EXPECT_EQ(ChildIds(root).front(), 200);  // touched inside the modal window: not raised
}

TEST_F(DispatchTest, ATransparentTopLevelDialogGivesTheTouchToTheSceneToo) {
  m_dlg.m_bTransparent = true;
  // 0 does not mean that no window reacted: the dialog starts its drag and the scene gets the same
  // touch. The button on it still keeps its touches, as the last check shows.
  EXPECT_EQ(Down(300, 300), 0);  // on the dialog itself
  EXPECT_TRUE(m_dlg.m_bDragging);  // the dialog took the down as well
  Up(300, 300);
  EXPECT_EQ(Down(150, 150), 1);  // on its button
}

TEST_F(DispatchTest, DestroyedWindowsAreForgotten) {
  auto modal = std::make_unique<LoggingDlg>();
  Place(*modal, 300, {500, 500, 600, 600}, nullptr);
  CWndApp::GetApp()->SetModalWnd(modal.get());
  // Makes the dialog the pressed, active and hovered window besides the modal one, so that its
  // destruction must clear four pointers.
  Down(550, 550);
  EXPECT_EQ(CWndApp::GetApp()->GetPressWnd(), modal.get());
  modal.reset();
  EXPECT_EQ(CWndApp::GetApp()->GetModalWnd(), nullptr);
  EXPECT_EQ(CWndApp::GetApp()->GetPressWnd(), nullptr);
  EXPECT_EQ(CWndApp::GetApp()->GetActiveWnd(), nullptr);
  EXPECT_EQ(CWndApp::GetApp()->GetHoverWnd(), nullptr);
  EXPECT_EQ(Up(550, 550), 0);
  // The point lies outside 500..600, so it would be refused if the destroyed dialog still counted
  // as modal.
  EXPECT_TRUE(CWndApp::GetApp()->ChkMessageLoop({150, 150}));
}

TEST_F(DispatchTest, AClickHandlerMayDestroyTheClickedWindow) {
  auto victim = std::make_unique<CCtrlButton>();
  Place(*victim, 5, {200, 200, 250, 250}, &m_dlg);  // screen 300..350
  // The button is deleted inside its own click delegate, so the code that runs after the delegate
  // must not use the window or the delegate again. The up still has to answer 1.
  victim->m_OnClick.bind([&] { victim.reset(); });
  Down(320, 320);
  EXPECT_EQ(Up(320, 320), 1);
  EXPECT_EQ(victim, nullptr);
}

// An edit stand-in: records focus changes and keyboard events.
class FakeEdit : public CWndObject, public IFocusEdit {
 public:
  // Done in this destructor, while the overrides and the log still exist. Closing the keyboard of
  // a focused edit may call back into them, and in a base destructor they would be gone.
  ~FakeEdit() override { CWndApp::GetApp()->DestoryWindow(this); }
  int GetType() const override { return enWNDTYPE_EDIT; }
  CWndObject* GetEditWnd() override { return this; }
  CCtrlEdit* GetEdit() override { return nullptr; }
  bool HasFocus() const override { return focus; }
  void SetFocus(bool f) override {
    focus = f;
    log.push_back(f ? "focus" : "blur");
  }
  bool IsReadOnly() const override { return readOnly; }
  int GetKeyboardType() const override { return keyboardType; }
  void KeyboardShowed(int l, int t, int r, int b) override {
    log.push_back("shown " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
                  std::to_string(b));
  }
  void KeyboardHidden() override { log.push_back("hidden"); }
  void EnterKey() override { log.push_back("enter"); }
  void KeyBoardChanged(int o) override { log.push_back("orientation " + std::to_string(o)); }
  void OnBeyongMaxLen() override { log.push_back("beyond"); }

  bool focus = false;
  bool readOnly = false;
  int keyboardType = 0;
  Log log;
};

// Global because the callback is a plain function without a fixture to write to.
// KeyboardTest::SetUp clears it for every test.
Log g_platform;
int RecordPlatform(void* object, unsigned message, int, int) {
  // A null object adds " null" to the entry, so an expected "2" or "3" also proves that an object
  // was passed along.
  g_platform.push_back(std::to_string(message) + (object ? "" : " null"));
  return 0;
}

class FakeNumPad : public INumPad {
 public:
  void Hide() override { log.push_back("pad hide"); }
  void Show() override { log.push_back("pad show"); }
  void SetBindEdit(CCtrlEdit*) override { log.push_back("pad bind"); }
  Log log;
};

class KeyboardTest : public DispatchTest {
 protected:
  void SetUp() override {
    // The base comes first: the edit's screen position depends on the dialog placed there.
    DispatchTest::SetUp();
    g_platform.clear();
    CWndApp::GetApp()->SetNotifyPlat(RecordPlatform);
    Place(m_edit, 9, {10, 100, 110, 130}, &m_dlg);  // screen 110..210 x 200..230
  }
  void Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  FakeEdit m_edit;
};

SHARES_A_PROCESS(KeyboardTest);

TEST_F(KeyboardTest, NotifyPlatWithoutTheBridgeAnswersMinusOne) {
  // Removes the bridge that SetUp installed. The recorder answers 0, so -1 can only come from the
  // app itself.
  CWndApp::GetApp()->SetNotifyPlat(nullptr);
  EXPECT_EQ(CWndApp::GetApp()->NotifyPlat(nullptr, 2, 0, 0), -1);
}

TEST_F(KeyboardTest, TouchingAnEditOpensTheKeyboardOnceAndTouchingElsewhereClosesIt) {
  Tap(150, 210);
  // Message 2 opens the native field and message 3 closes it.
  EXPECT_EQ(g_platform, (Log{"2"}));
  EXPECT_EQ(m_edit.log, (Log{"focus"}));
  Tap(160, 215);  // the focused edit again: nothing is sent
  EXPECT_EQ(g_platform, (Log{"2"}));
  Tap(150, 150);  // the button
  EXPECT_EQ(g_platform, (Log{"2", "3"}));
  EXPECT_EQ(m_edit.log, (Log{"focus", "blur"}));
  EXPECT_EQ(CWndApp::GetApp()->GetFocusEdit(), nullptr);
}

TEST_F(KeyboardTest, ReadOnlyEditsTakeNoKeyboard) {
  m_edit.readOnly = true;
  Tap(150, 210);
  EXPECT_TRUE(g_platform.empty());
  EXPECT_EQ(CWndApp::GetApp()->GetFocusEdit(), nullptr);
}

TEST_F(KeyboardTest, ANumericEditOpensTheNumberPadOrElseTheNativeField) {
  m_edit.keyboardType = kNumPadKeyboardType;
  FakeNumPad pad;
  // The hook refers to the local pad, so it must be taken out before the pad goes out of scope;
  // setting it to null below does that and also selects the native field.
  GetUIServices().numPad = [&pad]() -> INumPad* { return &pad; };
  Tap(150, 210);
  EXPECT_EQ(pad.log, (Log{"pad bind", "pad show"}));
  EXPECT_TRUE(g_platform.empty());
  EXPECT_TRUE(m_edit.log.empty());  // the pad holds the value, the edit shows no caret
  // Touches empty space so that the next tap on the edit counts as a new one. No "blur" is logged,
  // as the edit was never given the focus.
  Tap(900, 700);

  GetUIServices().numPad = nullptr;
  Tap(150, 210);
  EXPECT_EQ(g_platform, (Log{"2"}));
  EXPECT_EQ(m_edit.log, (Log{"focus"}));
}

TEST_F(KeyboardTest, PlatformMessagesReachTheFocusedEdit) {
  void* out = nullptr;
  EXPECT_EQ(CWndApp::GetApp()->PlatAdpatch(enSKINMSG_FOCUSEDIT, 0, 0, &out), 0);  // no focused edit
  Tap(150, 210);
  CWndApp* app = CWndApp::GetApp();
  // Each argument packs two coordinates, the first in the low 16 bits and the second in the high
  // 16: 0 and 400, then 1024 and 768, arrive as "shown 0,400,1024,768".
  app->PlatAdpatch(enSKINMSG_KEYBOARDSHOWED, 0 | (400u << 16), 1024 | (768u << 16), nullptr);
  app->PlatAdpatch(enSKINMSG_RETURNKEY, 0, 0, nullptr);
  app->PlatAdpatch(enSKINMSG_BEYONDMAXLEN, 0, 0, nullptr);
  app->PlatAdpatch(enSKINMSG_ORIENTATION, 4, 0, nullptr);
  app->PlatAdpatch(enSKINMSG_KEYBOARDHIDDEN, 0, 0, nullptr);
  EXPECT_EQ(app->PlatAdpatch(enSKINMSG_FOCUSEDIT, 0, 0, &out), 1);
  // FakeEdit has two bases whose addresses can differ. The untyped pointer carries the CWndObject
  // part, so a receiver must cast it back to exactly that type.
  EXPECT_EQ(out, static_cast<void*>(static_cast<CWndObject*>(&m_edit)));
  EXPECT_EQ(m_edit.log, (Log{"focus", "shown 0,400,1024,768", "enter", "beyond", "orientation 4", "hidden"}));
  EXPECT_EQ(g_platform, (Log{"2", "2"}));  // the orientation change reopens the field
}

TEST_F(KeyboardTest, HideKeyBoardClosesTheFieldButKeepsTheEdit) {
  Tap(150, 210);
  CWndApp::GetApp()->HideKeyBoard();
  EXPECT_EQ(g_platform, (Log{"2", "3"}));
  EXPECT_FALSE(m_edit.focus);
  // Unlike a touch elsewhere, which leaves no focus edit, hiding blurs the edit but the app still
  // remembers it.
  EXPECT_EQ(CWndApp::GetApp()->GetFocusEdit(), &m_edit);
}

TEST_F(KeyboardTest, DestroyingTheFocusedEditClosesItsKeyboard) {
  auto edit = std::make_unique<FakeEdit>();
  Place(*edit, 10, {10, 200, 110, 230}, &m_dlg);  // screen 110..210 x 300..330
  Tap(150, 310);
  // The close message must go out during destruction, because no later touch could find this edit
  // to close its keyboard.
  edit.reset();
  EXPECT_EQ(g_platform, (Log{"2", "3"}));
  EXPECT_EQ(CWndApp::GetApp()->GetFocusEdit(), nullptr);
}

}  // namespace wndapp_test
