/*
 * Serves one input box to several kinds of caller and builds the text of a city work result.
 * SetParam and SetInputCallBack choose the mode, and the confirm handler reads the edit and
 * branches on that mode. The edit's text is handed on as GB18030, except to the city search, which
 * takes UTF-8. The result functions share no state with the box.
 */
#include "hud/DlgEditInput.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "hud/DlgSysMessageBox.h"
#include "hud/HudText.h"
#include "platform/JsonGet.h"
#include "ui/DlgRegistry.h"
#include "ui/TString.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgEditInput, CDlgEditInput::IDD);

std::function<bool(const char*)> CDlgEditInput::s_citySearch;

namespace {

constexpr int kCodeCaller = 0;
constexpr int kCodeInitialText = 1;
constexpr int kCodeShow = 2;
constexpr int kCodeCitySearch = 10;

constexpr int kTextHeader = 57000114;  // holds one %s: the hero's name
constexpr int kTextWorkFirst = 57000115;
constexpr int kTextLabelFirst = 57000119;
constexpr int kTextValue1 = 57000123;
constexpr int kTextValue2 = 57000124;
constexpr int kTextItems = 57000125;
constexpr int kTextNoItems = 57000006;


std::string FillOneText(const char* pattern, const std::string& arg) { return FillTexts(pattern, {arg}); }

}  // namespace

void CDlgEditInput::DoDataExchange(void* data) {
  DDX_Control(data, IDC_STATIC_PROMPT, m_stPrompt);
  DDX_Control(data, IDC_EDIT_INPUT, m_editInput);
  DDX_Control(data, IDC_BTN_CONFIRM, m_btnConfirm);
  DDX_Control(data, IDC_BTN_CANCEL, m_btnCancel);
}

void CDlgEditInput::BindEvent() {
  m_btnConfirm.m_OnClick.bind(this, &CDlgEditInput::OnBtnConfirmClick);
  m_btnCancel.m_OnClick.bind(this, &CDlgEditInput::OnBtnCancelClick);
}

bool CDlgEditInput::OnInitDialog() {
  CMyDialog::OnInitDialog();
  BindToTop(true);
  return true;
}

void CDlgEditInput::SetParam(int code, void* data) {
  // Cleared for each code, so a callback from an earlier use cannot receive the next text.
  // SetInputCallBack must therefore come after the last SetParam. Code 1 changes the text but not
  // the mode.
  m_pCallback = nullptr;
  switch (code) {
    case kCodeCaller:
      m_nMode = MODE_CALLER;
      m_nCallerHandle = static_cast<int>(reinterpret_cast<intptr_t>(data));
      break;
    case kCodeInitialText: m_editInput.SetWindowTextWithUTF8(static_cast<const char*>(data) ? static_cast<const char*>(data) : ""); break;
    case kCodeShow:
      m_nMode = MODE_SHOW;
      m_editInput.SetWindowTextWithUTF8(static_cast<const char*>(data) ? static_cast<const char*>(data) : "");
      break;
    case kCodeCitySearch: m_nMode = MODE_CITY_SEARCH; break;
    default: break;
  }
}

void CDlgEditInput::SetInputCallBack(IInPutContent* callback) {
  m_pCallback = callback;
  m_nMode = MODE_CALLBACK;
}

void CDlgEditInput::SetEditContent(const char* text) { m_editInput.SetWindowText(text ? text : ""); }

void CDlgEditInput::OnBtnConfirmClick() {
  std::string text;
  m_editInput.GetWindowText(text);
  if (m_nMode == MODE_CITY_SEARCH) {
    const std::string utf8 = CTString::GB2UTF8(text.c_str());
    // The box stays open when the name is not found or no search is installed, so the player can
    // correct the name.
    if (s_citySearch && s_citySearch(utf8.c_str())) SetShow(false);
  } else if (m_nMode == MODE_SHOW) {
    // Show mode only closes the box; the text goes to no one.
    SetShow(false);
    return;
  } else if (m_nMode == MODE_CALLER) {
    // The pointer is into a local string and is valid only during this call, so a receiver that
    // needs the text later must copy it.
    GetUI()->SetParam(m_nCallerHandle, kCodeText, const_cast<char*>(text.c_str()));
  }
  // A callback is set only together with MODE_CALLBACK and cleared by SetParam, so the modes
  // chosen there normally do nothing here. Returning false keeps the box open for another try.
  if (m_pCallback && m_pCallback->OnInPutEnd(text.c_str())) SetShow(false);
}

// The id is padded to four digits between "7" and "01": item 12 gives "7001201" and so text
// 7001201.
void GetItemName(int itemId, std::string& name) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "7%04d01", itemId);
  name = HudText(std::atoi(digits));
}

std::string CityWorkResultText(int kind, const Json::Value& reply, const std::string& heroName) {
  const Json::Value& values = jsonget::Member(reply, "values");
  char line[1024];
  // kind is added to two base ids without a range check: kind 2 takes texts 57000117 and 57000121.
  // It must stay within 0 to 3, since 4 would already read the first label, 57000119, as the
  // work's text. A line longer than 1023 bytes is cut.
  std::snprintf(line, sizeof line, "%s%s\r\n\r\n%s +%d %s +%d %s +%d\r\n", FillOneText(HudText(kTextHeader), heroName).c_str(),
                HudText(kTextWorkFirst + kind), HudText(kTextLabelFirst + kind), jsonget::ToInt(jsonget::Element(values, 0)),
                HudText(kTextValue1), jsonget::ToInt(jsonget::Element(values, 1)), HudText(kTextValue2),
                jsonget::ToInt(jsonget::Element(values, 2)));
  std::string text = line;
  text += HudText(kTextItems);
  const Json::Value& items = jsonget::Member(reply, "items");
  if (!items.isArray() || items.empty()) {
    text += HudText(kTextNoItems);
    return text;
  }
  for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
    std::string name;
    GetItemName(jsonget::Int(items[i], "itemID"), name);
    // The header pattern is used again, this time around the item's name. The buffer can be reused
    // because its earlier content is already copied into text.
    std::snprintf(line, sizeof line, "%s x%d ", FillOneText(HudText(kTextHeader), name).c_str(),
                  jsonget::Int(items[i], "num"));
    text += line;
  }
  return text;
}

void ShowCityWorkResult(int kind, const Json::Value& reply, const std::string& heroName) {
  SysMessageBox(CityWorkResultText(kind, reply, heroName).c_str(), 0, nullptr);
}
