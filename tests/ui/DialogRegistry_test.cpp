// Every registered dialog, on both screen sizes: it is created from the
// built layout files and hidden until shown, every control its
// DoDataExchange binds has a layout
// section written for its kind of control, and lists have columns; shown
// over the scene it belongs to, every control lies on the screen and every
// control a player taps takes a tap at its middle. Dialogs added later are
// covered without new test code. Also the registry's own rules: one class
// per id, and test stand-ins that put the real one back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "FakeSystemObj.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "UITestSupport.h"
#include "battle/BattleSceneController.h"
#include "core/Action.h"
#include "core/SceneController.h"
#include "core/SysResManager.h"
#include "platform/Clock.h"
#include "ui/ConstructorCtrl.h"
#include "ui/CtrlList.h"
#include "ui/DlgRegistry.h"
#include "hud/DlgServerInsideBg.h"
#include "ui/StatusCtrl.h"
#include "ui/TapReach.h"
#include "ui/UI.h"
#include "ui/WndApp.h"

namespace dialogregistry_test {

struct Case {
  int dialogId;
  int width;
  int height;
};

std::vector<Case> AllCases(int width, int height) {
  std::vector<Case> cases;
  for (const auto& entry : get_DlgBuilderMap()) cases.push_back({entry.first, width, height});
  return cases;
}

// The keys the builder reads for each kind of control (lower case).
const std::set<std::string>& KeysOf(int type) {
  static const std::set<std::string> none;
  static const std::map<int, std::set<std::string>> keys = {
      {enWNDTYPE_STATIC, {"text", "fontcolor", "veralign", "heralign", "break", "notifywnd", "fontsize"}},
      {enWNDTYPE_IMAGE, {"notifywnd"}},
      {enWNDTYPE_BUTTON, {"text", "fontcolor", "ani1", "fontsize"}},
      {enWNDTYPE_SLIDER, {"maxvalue", "initvalue", "slidersize", "sliderbgani"}},
      {enWNDTYPE_CHECKBOX, {"multi", "text", "leftoffset", "fontcolor", "fontsize"}},
      {enWNDTYPE_PROGRESS, {"rangemin", "rangemax", "initvalue", "bordersize"}},
      {enWNDTYPE_LIST,
       {"colamount", "colwidth", "listctrllineheight", "itemsel", "contentani", "valuever", "valueher", "coltitle",
        "titlecolor", "titleani", "titlever", "titleher", "listctrlfontcolor", "listctrlselfontcolor", "valuecolor",
        "valueselcolor", "listctrlselbkimg", "slidersize", "herani", "verani", "fontsize"}},
      {enWNDTYPE_DIALOG, {"drag", "transparent"}},
      {enWNDTYPE_EDIT,
       {"readonly", "multi", "fontcolor", "selbgcolor", "fontsize", "fontname", "text", "pwd", "maxlen", "kbtype", "minval",
        "maxval"}},
      {enWNDTYPE_COMBOBOX,
       {"itemheight", "dropbtnwidth", "text", "titletext", "fontsize", "dropbtntext", "readonly", "editbgani",
        "itemdlgbordersize", "titleheight", "okbtnheight", "bordersize", "checkboxani", "delitembtnani",
        "cancelbtnani", "okbtnani", "itembgani", "itemselani", "itemdlgani", "dropdownani", "editcolor", "itemcolor",
        "itemselcolor", "titlecolor", "itemheadani", "itemfloodani", "btntype", "clickandconfirm"}},
  };
  auto it = keys.find(type);
  return it == keys.end() ? none : it->second;
}

bool PlacementKey(const std::string& key) {
  static const std::set<std::string> common = {"layertype", "x", "y", "w", "h", "layerani", "ani", "anistretch"};
  return common.count(key) != 0;
}

// The keys of a section that none of its controls would read (a dialog may
// bind one layout section to controls of two kinds, an image and a button).
std::vector<std::string> ForeignKeys(const std::string& section, const std::set<int>& types) {
  std::vector<std::string> foreign;
  const CMyIni* ini = CConstructorCtrl::GetConstructorCtrl()->GetIniCore().GetIni();
  for (const std::string& key : ini->GetKeys(section.c_str())) {
    bool read = PlacementKey(key);
    for (int type : types) read = read || KeysOf(type).count(key) != 0;
    if (!read) foreign.push_back(key);
  }
  return foreign;
}

// The screen of the case: its renderer and its system object.
class RegistryTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const Case c = GetParam();
    m_renderer = std::make_unique<testsupport::RecordingUIRenderer>();
    m_renderer->screenWidth = c.width;
    m_renderer->screenHeight = c.height;
    m_system = std::make_unique<testsupport::FakeSystemObj>(c.width, c.height);
    // The server list fetches its list as it opens; a thread still fetching
    // when the test ends would outlive the services it uses.
    CDlgServerInsideBg::s_startDownload = nullptr;
  }

 private:
  std::unique_ptr<testsupport::RecordingUIRenderer> m_renderer;
  std::unique_ptr<testsupport::FakeSystemObj> m_system;
};

// A program's screen never changes size, and the layout read for it stays
// read: the dialogs of one screen size are built one after another in one
// process, as the program builds them (each instantiation is a suite).
SHARES_A_PROCESS(RegistryTest);

TEST_P(RegistryTest, EachDialogIsBuiltFromItsLayout) {
  const Case c = GetParam();
  bool madeBefore = false;  // by a dialog built earlier in this process
  for (const auto& entry : static_cast<CUI*>(GetUI())->GetDialogs()) {
    madeBefore = madeBefore || entry.second->GetTemplateID() == c.dialogId;
  }
  const int handle = GetUI()->CreateDialog(c.dialogId, 0);
  ASSERT_NE(handle, 0);
  CMyDialog* dlg = static_cast<CUI*>(GetUI())->GetDlg(handle);
  ASSERT_NE(dlg, nullptr);
  // Made, not shown: whoever asks for a dialog shows it when it is to be
  // seen.
  if (!madeBefore) {
    EXPECT_FALSE(dlg->isVisible()) << "dialog " << c.dialogId << " is shown as it is made";
  }
  const std::string own = "0-" + std::to_string(dlg->GetTemplateID());
  ASSERT_TRUE(CConstructorCtrl::GetConstructorCtrl()->GetIniCore().SearchSection(own.c_str()))
      << "dialog " << c.dialogId << " has no section [" << own << "] in " << GUI_INI_FILE;
  EXPECT_TRUE(ForeignKeys(own, {enWNDTYPE_DIALOG}).empty()) << own;
  EXPECT_GT(dlg->GetWidth(), 0);
  EXPECT_LE(dlg->GetWidth(), c.width);
  EXPECT_LE(dlg->GetHeight(), c.height);

  const auto sectionOf = [dlg](const CDialogImpl::Binding& b) {
    return b.type == enWNDTYPE_DIALOG ? "0-" + std::to_string(b.control->GetTemplateID())
                                      : std::to_string(dlg->GetTemplateID()) + "-" + std::to_string(b.controlId);
  };
  std::map<std::string, std::set<int>> kinds;  // the kinds of control bound to each section
  for (const CDialogImpl::Binding& b : dlg->GetBindings()) kinds[sectionOf(b)].insert(b.type);
  for (const CDialogImpl::Binding& b : dlg->GetBindings()) {
    const std::string section = sectionOf(b);
    EXPECT_TRUE(b.hasSection) << "dialog " << c.dialogId << ": control " << b.controlId << " has no section";
    EXPECT_EQ(b.control->GetParent(), dlg) << "control " << b.controlId;
    const std::vector<std::string> foreign = ForeignKeys(section, kinds[section]);
    EXPECT_TRUE(foreign.empty()) << "dialog " << c.dialogId << ": section [" << section << "] has keys of another "
                                 << "kind of control, first " << (foreign.empty() ? "" : foreign[0]);
    if (b.type == enWNDTYPE_LIST) {
      EXPECT_GT(static_cast<CCtrlList*>(b.control)->GetColCount(), 0) << "list " << b.controlId;
    }
  }
}

// The battle scene out of battle mode: a city's battlefield without a battle.
const int kBattlefield = 100 + SCENE_BATTLE;

// The dialogs a scene shows itself, and the scene of the dialogs that only
// one scene shows; any other dialog is a window the player opens over the
// world map and its bars.
int SceneOf(int dialogId) {
  static const std::map<int, int> scenes = {
      {134, SCENE_LOGIN},   {334, SCENE_LOGIN},   {258, SCENE_LOGIN},   {259, SCENE_LOGIN},  {136, SCENE_LOGIN},
      {135, SCENE_LOGIN},   {313, SCENE_LOGIN},   {260, SCENE_LOADING}, {364, SCENE_ARCHERY}, {155, SCENE_CITY},
      {158, SCENE_CITY},    {159, SCENE_CITY},    {156, SCENE_MANOR},   {157, SCENE_MANOR},  {314, SCENE_MANOR},
      {163, SCENE_BATTLE},  {164, SCENE_BATTLE},  {165, SCENE_BATTLE},  {166, SCENE_BATTLE}, {141, SCENE_BATTLE},
      {143, SCENE_BATTLE},  {203, SCENE_BATTLE},  {346, SCENE_BATTLE},  {160, kBattlefield}, {161, kBattlefield},
  };
  auto it = scenes.find(dialogId);
  return it == scenes.end() ? SCENE_WORLDMAP : it->second;
}

void Show(int dialogId, bool toFront) { GetUI()->SetShow(GetUI()->CreateDialog(dialogId, 0), true, toFront); }

// The scene's dialogs as the scene shows them, one in front of the other in
// the order the scene makes them (the order a fresh program has them in),
// then the dialogs the scene shows itself.
void ShowScene(int scene) {
  std::vector<int> ids;
  if (scene == SCENE_BATTLE || scene == kBattlefield) {
    CBattleSceneController battle;
    // A battle without a city, or the battlefield of one.
    const intptr_t city = scene == SCENE_BATTLE ? -1 : 101;
    battle.SetParam(scene == SCENE_BATTLE ? 0 : 1, reinterpret_cast<void*>(city));
    ids = battle.SceneDialogs();
  } else {
    SCENE_BASEINFO info;
    getSysResManager()->getSceneInfo(scene, info);
    ids = info.vecDialogs;
    GetUI()->initSceneDialog(ids);
  }
  for (int id : ids) static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(id, 0))->BindToFront();
  // The bars at rest, tucked away as a touch on the map leaves them.
  for (const auto& tuck : {std::pair<int, int>{103, 0}, {100, 1}, {151, 0}}) {
    const int handle = GetUI()->CreateDialog(tuck.first, 0);
    if (GetUI()->isVisible(handle)) GetUI()->SetParam(handle, tuck.second, nullptr);
  }
  if (scene == SCENE_CITY) {
    Show(158, false);
    Show(155, true);
  } else if (scene == SCENE_MANOR) {
    Show(156, false);
    Show(155, true);
  }
}

void EndSlides() {
  for (int i = 0; i < 200 && IActionManager::RunningCount() != 0; ++i) {
    platform::ClockAdvanceMs(50);
    IActionManager::ProcessAllActions();
  }
}

K5_RECT ScreenRectOf(CWndObject* wnd) {
  K5_POS at = {0, 0};
  ToScreen(wnd, at);
  return {at.x, at.y, at.x + wnd->GetWidth(), at.y + wnd->GetHeight()};
}

// The part of the window its ancestors let show: empty for a control
// scrolled out of its view or cut away with a panel's hidden part.
K5_RECT ShownPart(CWndObject* wnd) {
  K5_RECT part = ScreenRectOf(wnd);
  for (CWndObject* w = wnd->GetParent(); w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    const K5_RECT r = ScreenRectOf(w);
    part = {std::max(part.left, r.left), std::max(part.top, r.top), std::min(part.right, r.right),
            std::min(part.bottom, r.bottom)};
  }
  return part;
}

bool Shown(CWndObject* wnd) {
  for (CWndObject* w = wnd; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    if (!w->IsVisible()) return false;
  }
  return true;
}

// Taps pass through a window that lets them through to what lies below,
// and through everything inside it.
bool TapsPassThrough(CWndObject* wnd) {
  for (CWndObject* w = wnd; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    if (w->IsMsgTransparent()) return true;
  }
  return false;
}

bool Overlap(const K5_RECT& a, const K5_RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Shows a page in its place inside its parent, hiding the sibling dialogs it
// would take the place of (the other tabs); returns them.
std::vector<CWndObject*> ShowInPlace(CWndObject* page) {
  std::vector<CWndObject*> hidden;
  for (CWndObject* sibling : page->GetParent()->GetChildren()) {
    if (sibling != page && sibling->IsVisible() && dynamic_cast<CMyDialog*>(sibling) &&
        Overlap(sibling->GetClientRect(), page->GetClientRect())) {
      sibling->SetVisible(false);
      hidden.push_back(sibling);
    }
  }
  page->SetVisible(true);
  return hidden;
}

// The controls a player taps: buttons, sliders, check boxes, lists, edits,
// combo boxes, and any other control with a click handler.
bool Tapped(const CDialogImpl::Binding& b) {
  if (TapsPassThrough(b.control)) return false;
  switch (b.type) {
    case enWNDTYPE_BUTTON:
    case enWNDTYPE_SLIDER:
    case enWNDTYPE_CHECKBOX:
    case enWNDTYPE_LIST:
    case enWNDTYPE_EDIT:
    case enWNDTYPE_COMBOBOX:
      return true;
    default:
      return static_cast<bool>(b.control->m_OnClick);
  }
}

std::string RectText(const K5_RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// Controls that lie under another of their dialog by design: the hero
// equipment page's slot pictures under their slot buttons, which take the
// touch (a picture's own touch would only choose the slot).
bool UnderByDesign(int dialogId, int controlId) {
  return dialogId == 175 && controlId >= 1002 && controlId <= 1006;
}

// Each shown control of the dialog and of the pages inside it: on the
// screen, and reached by a tap at its middle when a player taps it. A
// panel slid partly off the screen (stowed) keeps what lies there hidden;
// its controls are checked in its other place.
void CheckControls(CMyDialog* dlg, int screenWidth, int screenHeight, bool stowed, std::vector<std::string>& faults) {
  if (dlg->GetWidth() <= 0 || dlg->GetHeight() <= 0) {
    faults.push_back("dialog " + std::to_string(dlg->GetTemplateID()) + " is shown with no room: " +
                     std::to_string(dlg->GetWidth()) + " x " + std::to_string(dlg->GetHeight()));
  }
  for (const CDialogImpl::Binding& b : dlg->GetBindings()) {
    CWndObject* c = b.control;
    const K5_RECT part = ShownPart(c);
    if (!Shown(c) || part.right <= part.left || part.bottom <= part.top) continue;
    const std::string name =
        "dialog " + std::to_string(dlg->GetTemplateID()) + " control " + std::to_string(b.controlId);
    if (!stowed && (part.left < 0 || part.top < 0 || part.right > screenWidth || part.bottom > screenHeight))
      faults.push_back(name + " shows at " + RectText(part) + ", beyond the screen");
    const CStatusCtrl* status = dynamic_cast<const CStatusCtrl*>(c);
    CWndObject* hit = nullptr;
    const K5_POS pt = TapPoint(c);
    const bool offScreen = pt.x < 0 || pt.y < 0 || pt.x >= screenWidth || pt.y >= screenHeight;
    const bool enabled = !(status && status->GetStatus() == enSTATUS_DISABLED);
    if (!(stowed && offScreen) && Tapped(b) && enabled && !UnderByDesign(dlg->GetTemplateID(), b.controlId) &&
        !TapReaches(c, pt, hit)) {
      faults.push_back(name + " is covered: a tap at (" + std::to_string(pt.x) + ", " + std::to_string(pt.y) +
                       ") reaches " + TapName(hit));
    }
    if (b.type == enWNDTYPE_DIALOG)
      CheckControls(static_cast<CMyDialog*>(c), screenWidth, screenHeight, stowed, faults);
  }
  // A page its host hides (a tab not chosen) is checked shown in its place.
  for (const CDialogImpl::Binding& b : dlg->GetBindings()) {
    if (b.type != enWNDTYPE_DIALOG || b.control->IsVisible() || !Shown(dlg)) continue;
    const std::vector<CWndObject*> hidden = ShowInPlace(b.control);
    CheckControls(static_cast<CMyDialog*>(b.control), screenWidth, screenHeight, stowed, faults);
    b.control->SetVisible(false);
    for (CWndObject* o : hidden) o->SetVisible(true);
  }
}

// The button that slides a panel between its two places (stowed and shown,
// or collapsed and open).
int SlideToggleOf(int dialogId) {
  static const std::map<int, int> toggles = {{100, 1002}, {103, 1036}, {151, 1007}, {156, 1010},
                                             {158, 1005}, {160, 1009}, {164, 1009}};
  auto it = toggles.find(dialogId);
  return it == toggles.end() ? 0 : it->second;
}

void Tap(const K5_POS& pt) {
  K5_POS at = pt;
  CWndApp::GetApp()->MouseDown(0, at, nullptr);
  CWndApp::GetApp()->MouseUp(2, at, nullptr);
}

// The template ids of the dialogs that live inside another (pages bound to
// a host): they are checked inside their host.
const std::set<int>& PageIds() {
  static std::set<int> pages;
  static bool made = false;
  if (made) return pages;
  made = true;
  for (const auto& entry : get_DlgBuilderMap()) {
    CMyDialog* host = static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(entry.first, 0));
    if (!host) continue;
    for (const CDialogImpl::Binding& b : host->GetBindings()) {
      if (b.type == enWNDTYPE_DIALOG) pages.insert(b.control->GetTemplateID());
    }
  }
  return pages;
}

TEST_P(RegistryTest, EachControlIsOnTheScreenAndTakesItsTap) {
  const Case c = GetParam();
  platform::ClockUseManual(100, 0);
  if (PageIds().count(c.dialogId)) GTEST_SKIP() << "a page, checked inside its host";

  ShowScene(SceneOf(c.dialogId));
  const int handle = GetUI()->CreateDialog(c.dialogId, 0);
  CMyDialog* dlg = static_cast<CUI*>(GetUI())->GetDlg(handle);
  ASSERT_NE(dlg, nullptr);
  if (CWndObject* host = GetRootParent(dlg)) {
    // A page its host window made inside itself: shown in its place in the
    // host, the pages it would take the place of hidden.
    static_cast<CMyDialog*>(host)->SetShow(true);
    host->BindToFront();
    for (CWndObject* w = dlg; w != host; w = w->GetParent()) ShowInPlace(w);
  } else if (!dlg->isVisible()) {
    GetUI()->SetShow(handle, true, true);
  }
  EndSlides();
  std::vector<std::string> faults;
  const int toggle = SlideToggleOf(c.dialogId);
  const auto stowed = [&] {
    const K5_RECT r = ScreenRectOf(dlg);
    return toggle != 0 && (r.left < 0 || r.top < 0 || r.right > c.width || r.bottom > c.height);
  };
  CheckControls(dlg, c.width, c.height, stowed(), faults);
  if (CWndObject* button = toggle ? dlg->GetDlgItem(toggle) : nullptr) {
    // The other place of the panel, which its toggle slides it to.
    Tap(TapPoint(button));
    EndSlides();
    CheckControls(dlg, c.width, c.height, stowed(), faults);
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return "Dialog" + std::to_string(info.param.dialogId) + "_" + std::to_string(info.param.width) + "x" +
         std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Tablet, RegistryTest, ::testing::ValuesIn(AllCases(1024, 768)), CaseName);
INSTANTIATE_TEST_SUITE_P(Phone, RegistryTest, ::testing::ValuesIn(AllCases(480, 320)), CaseName);

class StandIn : public CMyDialog {};

SHARES_A_PROCESS(RegistryRulesTest);

TEST(RegistryRulesTest, AStandInReplacesADialogOnlyWhileItLives) {
  testsupport::RecordingUIRenderer renderer;
  CMyDialogBuilder* real = get_DlgBuilderMap().at(1001);
  {
    testsupport::ScopedTestDialog<StandIn> standIn(1001);
    const int handle = GetUI()->CreateDialog(1001, 0);
    EXPECT_EQ(static_cast<CUI*>(GetUI())->GetDlg(handle), standIn.Get());
  }
  EXPECT_EQ(get_DlgBuilderMap().at(1001), real);
  // The stand-in is gone from the manager with it.
  EXPECT_TRUE(static_cast<CUI*>(GetUI())->GetDialogs().empty());
  {
    testsupport::ScopedTestDialog<StandIn> fresh(424242);
    EXPECT_EQ(get_DlgBuilderMap().count(424242), 1u);
  }
  EXPECT_EQ(get_DlgBuilderMap().count(424242), 0u);
}

SHARES_A_PROCESS(RegistryRulesDeathTest);

TEST(RegistryRulesDeathTest, ASecondClassForAnIdStopsTheProgram) {
  testsupport::TestDialogBuilder<StandIn> other(1001);
  EXPECT_EXIT(RegisterDlgBuilder(1001, &other, "CSecondExample"), ::testing::ExitedWithCode(1),
              "dialog id 1001 is registered twice: by CExample and by CSecondExample");
}

}  // namespace dialogregistry_test
