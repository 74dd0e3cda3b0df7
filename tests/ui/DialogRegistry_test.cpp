// Every registered dialog, on both screen sizes: it is created from the
// built layout files, every control its DoDataExchange binds has a layout
// section written for its kind of control, and lists have columns. Dialogs
// added later are covered without new test code. Also the registry's own
// rules: one class per id, and test stand-ins that put the real one back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "FakeSystemObj.h"
#include "ScopedDialogBuilder.h"
#include "SharedProcess.h"
#include "UITestSupport.h"
#include "ui/ConstructorCtrl.h"
#include "ui/CtrlList.h"
#include "ui/DlgRegistry.h"
#include "hud/DlgServerInsideBg.h"
#include "ui/UI.h"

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
        "valueselcolor", "listctrlselbkimg", "slidersize", "herani", "verani"}},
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

class RegistryTest : public ::testing::TestWithParam<Case> {};

// A program's screen never changes size, and the layout read for it stays
// read: the dialogs of one screen size are built one after another in one
// process, as the program builds them (each instantiation is a suite).
SHARES_A_PROCESS(RegistryTest);

TEST_P(RegistryTest, EachDialogIsBuiltFromItsLayout) {
  const Case c = GetParam();
  testsupport::RecordingUIRenderer renderer;
  renderer.screenWidth = c.width;
  renderer.screenHeight = c.height;
  testsupport::FakeSystemObj system(c.width, c.height);
  // The server list fetches its list as it opens; a thread still fetching
  // when the test ends would outlive the services it uses.
  CDlgServerInsideBg::s_startDownload = nullptr;

  const int handle = GetUI()->CreateDialog(c.dialogId, 0);
  ASSERT_NE(handle, 0);
  CMyDialog* dlg = static_cast<CUI*>(GetUI())->GetDlg(handle);
  ASSERT_NE(dlg, nullptr);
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
