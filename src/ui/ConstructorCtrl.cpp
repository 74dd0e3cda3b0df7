/*
 * Builds the toolkit's controls from an ini layout: each Config function makes a section name from
 * the ids of parent and control, creates the window from that section, then applies the section's
 * optional keys. PlaceControl and ConfigCtrlPos do the creating, so they run before whatever needs
 * the control's size or its background image. The Read helpers leave their output alone when a key
 * is absent or empty, so a value preset by the caller stands. Sizes read through the range helpers
 * are clamped with a warning instead of refused. Combo boxes and list sliders also look in a
 * shared section for keys their own lacks.
 */
#include "ui/ConstructorCtrl.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/MultLangController.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "ui/Caption.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlImage.h"
#include "ui/CtrlList.h"
#include "ui/CtrlProgress.h"
#include "ui/CtrlSlider.h"
#include "ui/CtrlStatic.h"
#include "ui/FocusEdit.h"

const char* const GUI_INI_FILE_ITOUCH = "ini/gui.ini";
const char* const GUI_INI_FILE_HD = "ini/gui_hd.ini";
// Null until the first GetConstructorCtrl call picks one of the two paths above.
const char* GUI_INI_FILE = nullptr;
const char* const GUI_COMBOBOX_SECTION = "combobox";
const char* const GUI_LISTSLIDER_SECTION = "listslider";

namespace {

// Only so much of a list value is read.
constexpr size_t kListValueChars = 255;

// The cast is needed because isspace is undefined for a negative char, which any byte above 0x7F
// can be where char is signed.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A default row height for lists that give none.
constexpr int kDefaultRowHeight = 16;

// More columns than a list value can describe is a broken layout.
constexpr int kMaxColumns = static_cast<int>(kListValueChars);

// No place or size a layout gives goes beyond the screen on its axis.
int ScreenX() { return std::max(0, CWndObject::GetScreenWidth()); }
int ScreenY() { return std::max(0, CWndObject::GetScreenHeight()); }

// Clamps instead of letting the cast wrap: 3000000000 becomes 2147483647, so an oversized layout
// number stays large and positive and a later range check still sees it as too big.
int SaturatedInt(long long value) {
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// The value of text kept inside [low, high]; outside, one line names the
// section and the key, and the nearest end is used.
int LayoutValueIn(const std::string& section, const char* key, const std::string& text, int low, int high) {
  // An upper end below low is raised to low, so the range holds at least one value. With 0..1024,
  // a text of "1200" gives 1024 and "-5" gives 0, each with a warning.
  high = std::max(low, high);
  const int value = ParseLayoutInt(text);
  if (value >= low && value <= high) return value;
  const int used = value < low ? low : high;
  LayoutWarning("layout: [%s] %s=%s is outside %d..%d; %d is used", section.c_str(), key, text.c_str(), low, high,
                used);
  return used;
}

}  // namespace

// Reads the leading number and ignores what follows, so "12px" gives 12. A text without a number
// gives 0, which callers cannot tell from a written 0.
int ParseLayoutInt(const std::string& value) { return SaturatedInt(std::strtoll(value.c_str(), nullptr, 10)); }

// Takes printf arguments and writes the line to both stderr and the log. The buffer holds 511
// characters and vsnprintf cuts a longer line, which a long layout value can cause.
void LayoutWarning(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", line);
  // The finished line goes through "%s" because it can contain a percent sign from the layout,
  // which would otherwise be read as a format.
  LogMsg("%s", line);
}

// Accepts only hexadecimal with a 0x prefix: "0xFF00FF" gives 16711935, while "255" fails. On
// failure out keeps its value, which callers use to carry a default or an earlier colour on.
bool ParseLayoutColour(const std::string& value, unsigned& out) {
  std::string lower = value;
  // Lowering the text lets "0X" match the literal "0x" in the format below.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  unsigned colour = 0;
  if (std::sscanf(lower.c_str(), "0x%x", &colour) != 1) return false;
  out = colour;
  return true;
}

// Returns exactly count numbers, so callers can index the result by column. Once the list ends,
// the last number repeats: "10,20" with a count of 4 gives 10, 20, 20, 20.
std::vector<int> ReadNumberList(const std::string& value, int count) {
  std::string rest = value.substr(0, kListValueChars);
  std::vector<int> numbers;
  int number = 0;
  for (int i = 0; i < count; ++i) {
    const char* p = rest.c_str();
    while (*p && IsBlank(*p)) ++p;
    char* end = nullptr;
    const long read = std::strtol(p, &end, 10);
    // Where no number can be read, the previous one is used again, or 0 at the start. The rest is
    // not advanced either, so "10,x,30" with a count of 3 gives 10, 10, 10.
    if (end != p) {
      number = SaturatedInt(read);
      // Only a comma right after the number carries the list on.
      if (*end == ',') {
        const char* t = end + 1;
        while (*t && IsBlank(*t)) ++t;
        const char* stop = t;
        while (*stop && !IsBlank(*stop)) ++stop;
        if (stop > t) rest.assign(t, stop);
      }
    }
    numbers.push_back(number);
  }
  return numbers;
}

// ---------------------------------------------------------------------------

bool CIniCore::ReadIni(const char* path) {
  // When this ends up null, SearchSection answers false and GetSectionValue gives an empty string,
  // so controls are still created, only without a layout.
  m_pGuiCfg = CMyIni::CreateNew(path, false);
  return m_pGuiCfg != nullptr;
}

// Replaces the whole configuration loaded before; nothing is merged.
void CIniCore::ReadIniText(const std::string& text) {
  m_pGuiCfg = std::make_unique<CMyIni>(false);
  m_pGuiCfg->ParseText(text);
}

bool CIniCore::SearchSection(const char* name) const { return m_pGuiCfg && m_pGuiCfg->SearchSection(name); }

std::string CIniCore::GetSectionValue(const std::string& section, const std::string& key) const {
  if (!m_pGuiCfg) return std::string();
  const char* value = m_pGuiCfg->GetString(section.c_str(), key.c_str());
  // A missing key comes back as an empty string, so the callers treat a key that is absent and one
  // that is left empty alike.
  return value ? value : std::string();
}

// ---------------------------------------------------------------------------

CConstructorCtrl* CConstructorCtrl::GetConstructorCtrl() {
  // Created on the first call and kept for the life of the process. The screen width is looked at
  // only then, so it has to be known before the first call, and a later change does not switch the
  // layout file.
  static CConstructorCtrl* g_constructor = nullptr;
  if (!g_constructor) {
    g_constructor = new CConstructorCtrl;
    GUI_INI_FILE = getSysResManager()->getScreenWidth() == 1024 ? GUI_INI_FILE_HD : GUI_INI_FILE_ITOUCH;
    g_constructor->m_core.ReadIni(GUI_INI_FILE);
  }
  return g_constructor;
}

std::string CConstructorCtrl::Value(const std::string& section, const char* key) const {
  return m_core.GetSectionValue(section, key);
}

// The result tells whether the key has a text, not whether that text is a number: "abc" returns
// true with out set to 0.
bool CConstructorCtrl::ReadInt(const std::string& section, const char* key, int& out) const {
  const std::string v = Value(section, key);
  if (v.empty()) return false;
  out = ParseLayoutInt(v);
  return true;
}

bool CConstructorCtrl::ReadIntIn(const std::string& section, const char* key, int low, int high, int& out) const {
  const std::string v = Value(section, key);
  if (v.empty()) return false;
  out = LayoutValueIn(section, key, v, low, high);
  return true;
}

bool CConstructorCtrl::ReadIntWithDefaultIn(const char* section, const char* defaultSection, const char* key,
                                            int low, int high, int& out) {
  std::string v;
  if (!ReadValueWithDefault(section, defaultSection, key, v)) return false;
  // Repeats the choice made by ReadValueWithDefault so that a warning names the section the value
  // really came from, the control's own or the shared one.
  const bool own = section && !Value(section, key).empty();
  out = LayoutValueIn(own ? section : defaultSection, key, v, low, high);
  return true;
}

bool CConstructorCtrl::ReadColour(const std::string& section, const char* key, unsigned& out) const {
  const std::string v = Value(section, key);
  return !v.empty() && ParseLayoutColour(v, out);
}

// The layout holds the id of a language text, not the text itself, so a caption follows the
// client's language. The result is UTF-8, hence the UTF8 setters at the callers.
bool CConstructorCtrl::ReadText(const std::string& section, const char* key, std::string& out) const {
  const std::string v = Value(section, key);
  if (v.empty()) return false;
  out = getIMultLangController()->get_SysResStringByID(ParseLayoutInt(v));
  return true;
}

// An empty value in the own section counts as missing and falls through to the shared one. Either
// section may be null, which skips it.
bool CConstructorCtrl::ReadValueWithDefault(const char* section, const char* defaultSection, const char* key,
                                            std::string& out) {
  std::string v = section ? Value(section, key) : std::string();
  if (v.empty() && defaultSection) v = Value(defaultSection, key);
  if (v.empty()) return false;
  out = v;
  return true;
}

bool CConstructorCtrl::ReadValueWithDefault(const char* section, const char* defaultSection, const char* key,
                                            int& out) {
  std::string v;
  if (!ReadValueWithDefault(section, defaultSection, key, v)) return false;
  out = ParseLayoutInt(v);
  return true;
}

// A dialog's section is "0-" and its id whatever its parent, so dialog 1000 reads "0-1000".
// Control 5 inside it reads "1000-5". A control without a parent gets an empty name.
void CConstructorCtrl::CreateTemplateIDStr(CWndObject* parent, int id, std::string& out, bool isDialog) {
  char name[32];
  if (isDialog) {
    std::snprintf(name, sizeof name, "0-%d", id);
  } else if (parent) {
    std::snprintf(name, sizeof name, "%d-%d", parent->GetTemplateID(), id);
  } else {
    name[0] = '\0';
  }
  out = name;
}

std::string CConstructorCtrl::ControlSection(CWndObject* parent, int id) {
  std::string section;
  CreateTemplateIDStr(parent, id, section, false);
  return section;
}

// The control is created even when its section is missing. The false result only tells the caller
// that there are no further keys to apply.
bool CConstructorCtrl::PlaceControl(CWndObject* parent, CWndObject* ctrl, int id, std::string& section) {
  section = ControlSection(parent, id);
  ConfigCtrlPos(parent, ctrl, id, section.c_str());
  return m_core.SearchSection(section.c_str());
}

// Serves any control that has m_nFontSize, m_dwColor and SetWindowTextWithUTF8, which is what
// statics and buttons share here.
template <typename Control>
void CConstructorCtrl::ReadCaption(const std::string& section, Control& ctrl) const {
  // The size first, so that the caption is measured in it.
  ReadIntIn(section, "fontsize", 0, ScreenY(), ctrl.m_nFontSize);
  std::string text;
  if (ReadText(section, "text", text)) ctrl.SetWindowTextWithUTF8(text.c_str());
  ReadColour(section, "fontColor", ctrl.m_dwColor);
}

// Appends exactly count items to out, which is not cleared first. Unlike ReadNumberList it keeps
// gaps and does not repeat: "12,,7" with a count of 4 gives "12", "", "7", "".
void CConstructorCtrl::SplitText(std::string text, int count, std::vector<std::string>& out) {
  text = text.substr(0, kListValueChars);
  size_t start = 0;
  for (int i = 0; i < count; ++i) {
    // A start equal to the size is still a valid item, the empty one after a trailing comma. Only
    // size + 1, set once the last item is taken, means that the text is used up.
    if (start > text.size()) {
      out.emplace_back();
      continue;
    }
    const size_t comma = text.find(',', start);
    if (comma == std::string::npos) {
      out.push_back(text.substr(start));
      start = text.size() + 1;
    } else {
      out.push_back(text.substr(start, comma - start));
      start = comma + 1;
    }
  }
}

void CConstructorCtrl::ConfigCtrlPos(CWndObject* parent, CWndObject* wnd, int id, const char* section) {
  // Set before anything else because the sections of this window's own children are named from its
  // template id, even when it has no section itself.
  wnd->SetTemplateID(id);
  if (!section || !m_core.SearchSection(section)) {
    // Without a section the window still becomes a child of the parent, with an empty rectangle,
    // so the caller always has a created control to work on.
    wnd->Create({0, 0, 0, 0}, 0, parent);
    return;
  }
  int layer = 0;
  ReadInt(section, "layertype", layer);
  // Layers outside 1..9 count as 0, the plain case. In layers 1 to 9 the keys x and y are not
  // read, so the rectangle starts at 0,0 and carries only the size.
  if (layer < 1 || layer > 9) layer = 0;
  int x = 0, y = 0, w = 0, h = 0;
  if (layer == 0) {
    ReadIntIn(section, "x", 0, ScreenX(), x);
    ReadIntIn(section, "y", 0, ScreenY(), y);
  }
  ReadIntIn(section, "w", 0, ScreenX(), w);
  ReadIntIn(section, "h", 0, ScreenY(), h);
  // The layout gives a size, the rectangle takes edges: x=10, y=20, w=100, h=30 becomes 10, 20,
  // 110, 50.
  wnd->Create({x, y, x + w, y + h}, layer, parent);

  // A "layerani" image wins: the return below leaves "Ani" and "aniStretch" unread.
  const std::string nine = Value(section, "layerani");
  if (!nine.empty()) {
    wnd->SetBgAni(nine.c_str(), enBGMODE_NINESQUARE, 0);
    return;
  }
  const std::string ani = Value(section, "Ani");
  if (ani.empty()) return;
  wnd->SetBgAni(ani.c_str(), enBGMODE_FIX, 0);
  int stretch = 0;
  // Stretching applies only together with an "Ani" image, and it has to follow SetBgAni, which was
  // just given the fixed mode.
  if (ReadInt(section, "aniStretch", stretch) && stretch == 1) {
    wnd->m_nBgMode = enBGMODE_STRETCH;
    wnd->m_nBgBorder = 0;
  }
}

void CConstructorCtrl::ConfigDlg(CWndObject* parent, CCtrlDlg* dlg, int id) {
  const bool topLevel = !parent || CWndObject::IsRoot(parent);
  // A top-level dialog takes the id passed in. A nested one keeps the template id it already has,
  // and the id argument is ignored.
  const int templateId = topLevel ? id : dlg->GetTemplateID();
  std::string section;
  CreateTemplateIDStr(parent, templateId, section, true);
  ConfigCtrlPos(parent, dlg, templateId, section.c_str());
  if (!m_core.SearchSection(section.c_str())) return;
  int drag = 0;
  if (ReadInt(section, "drag", drag) && drag == 1) dlg->m_bDrag = true;
  int transparent = 0;
  if (ReadInt(section, "transparent", transparent) && (transparent == 0 || transparent == 1)) {
    dlg->m_bTransparent = transparent == 1;
  }
  // A dialog that can be dragged is never transparent. This comes after both keys, so drag=1 wins
  // over transparent=1, and it also covers a dialog whose m_bDrag was set before this call.
  if (dlg->m_bDrag) dlg->m_bTransparent = false;
}

void CConstructorCtrl::ConfigStatic(CWndObject* parent, CCtrlStatic* ctrl, int id) {
  std::string section;
  if (!PlaceControl(parent, ctrl, id, section)) return;
  ReadCaption(section, *ctrl);
  int align = 0;
  if (ReadInt(section, "verAlign", align) && align >= 0 && align <= 2) ctrl->m_nVerAlign = align;
  // The variable still holds the vertical value here, but it is used only when "herAlign" itself
  // was read. Values outside 0..2 leave the control's alignment as it is.
  if (ReadInt(section, "herAlign", align) && align >= 0 && align <= 2) ctrl->m_nHerAlign = align;
  int multi = 0;
  if (ReadInt(section, "break", multi)) ctrl->m_bMultiLine = multi == 1;
  ReadNotifyWnd(section, parent, ctrl);
}

// The target is looked up among the parent's existing children, so it has to be created before the
// control that names it. If it isn't found, the control keeps the notify window it had.
void CConstructorCtrl::ReadNotifyWnd(const std::string& section, CWndObject* parent, CWndObject* ctrl) const {
  int notify = 0;
  if (!ReadInt(section, "notifywnd", notify) || !parent) return;
  if (CWndObject* target = parent->GetDlgItem(notify)) ctrl->m_pNotifyWnd = target;
}

// Goes on without checking for a section: an image has no other keys, and ReadNotifyWnd finds
// nothing in a missing section.
void CConstructorCtrl::ConfigImg(CWndObject* parent, CCtrlImage* ctrl, int id) {
  std::string section;
  PlaceControl(parent, ctrl, id, section);
  ReadNotifyWnd(section, parent, ctrl);
}

void CConstructorCtrl::ConfigButton(CWndObject* parent, CCtrlButton* ctrl, int id) {
  std::string section;
  if (!PlaceControl(parent, ctrl, id, section)) return;
  ReadCaption(section, *ctrl);
  const std::string alternate = Value(section, "Ani1");
  if (!alternate.empty()) ctrl->SetBgAni2(alternate.c_str());
}

void CConstructorCtrl::ConfigSlider(CWndObject* parent, CCtrlSlider* ctrl, int id) {
  std::string section;
  if (!PlaceControl(parent, ctrl, id, section)) return;
  int value = 0;
  // Only a positive maximum replaces the slider's range, which then starts at 0 with the value
  // reset to 0.
  if (ReadInt(section, "maxValue", value) && value > 0) {
    ctrl->m_nMin = 0;
    ctrl->m_nMax = value;
    ctrl->SetValue(0);
  }
  // Read after the range, because SetValue(0) above would wipe out an initial value set earlier.
  if (ReadInt(section, "initValue", value)) ctrl->SetValue(value);
  // The thumb fits the track it runs along.
  const int track = std::max(ctrl->GetWidth(), ctrl->GetHeight());
  if (ReadIntIn(section, "SliderSize", 0, track, value)) ctrl->SetSliderSize(value);
  // The "Ani" image is the thumb; the track has its own.
  const std::string thumb = ctrl->GetBgAni() ? ctrl->GetBgAni() : "";
  ctrl->SetSliderAni(thumb.empty() ? nullptr : thumb.c_str());
  // ConfigCtrlPos had put the thumb's image on as the background. It is cleared here, so a slider
  // without "SliderBgAni" shows no track image.
  ctrl->SetBgAni(nullptr, enBGMODE_STRETCH, 0);
  const std::string trackImage = Value(section, "SliderBgAni");
  if (!trackImage.empty()) ctrl->SetBgAni(trackImage.c_str(), enBGMODE_STRETCH, 0);
}

void CConstructorCtrl::ConfigCheckBox(CWndObject* parent, CCtrlCheckBox* ctrl, int id) {
  std::string section;
  if (!PlaceControl(parent, ctrl, id, section)) return;
  int value = 0;
  if (ReadInt(section, "Multi", value)) ctrl->m_bMultiLine = value == 1;
  // As for statics and buttons, so that a caption scales with the screen;
  // the size first, so that the caption is measured in it.
  if (ReadInt(section, "fontsize", value) && value > 0) ctrl->m_nFontSize = value;
  std::string text;
  if (ReadText(section, "text", text)) ctrl->SetWindowTextWithUTF8(text.c_str());
  if (ReadIntIn(section, "leftOffset", 0, ScreenX(), value) && value > 0) ctrl->m_nLeftOffset = value;
  ReadColour(section, "fontColor", ctrl->m_dwColor);
}

void CConstructorCtrl::ConfigProgress(CWndObject* parent, CCtrlProgress* ctrl, int id) {
  std::string section;
  const bool hasSection = PlaceControl(parent, ctrl, id, section);
  // The "Ani" image is both the fill (frame 0) and the bar (frame 1).
  const std::string image = ctrl->GetBgAni() ? ctrl->GetBgAni() : "";
  const char* name = image.empty() ? nullptr : image.c_str();
  // The images are set before the section check, so a bar without a section gets its frames
  // assigned too, with a null image name.
  ctrl->SetProgressAni(name);
  ctrl->m_nProgressFrame = 0;
  ctrl->SetBgAni(name, enBGMODE_STRETCH, 0);
  ctrl->m_nBgFrame = 1;
  if (!hasSection) return;
  // The range used when the layout gives none. A minimum above the maximum drops both, and the
  // control keeps the range it had.
  int low = 0, high = 100;
  ReadInt(section, "rangeMin", low);
  ReadInt(section, "rangeMax", high);
  if (low <= high) {
    ctrl->m_nMin = low;
    ctrl->m_nMax = high;
    ctrl->m_nPos = low;
    ctrl->SetPos(low);
  }
  int value = 0;
  // Has to follow the range, which moves the position to its low end.
  if (ReadInt(section, "initValue", value)) ctrl->SetPos(value);
  // The border leaves the bar an inside.
  const int border = std::min(ctrl->GetWidth(), ctrl->GetHeight()) / 2;
  if (ReadIntIn(section, "borderSize", 0, border, value) && value > 0) {
    ctrl->m_nBorder = value;
    // m_nBorder is written directly, so what is computed from it has to be brought up to date
    // here.
    ctrl->CaluForeRect();
  }
}

void CConstructorCtrl::ConfigEdit(CWndObject* parent, CCtrlEdit* ctrl, int id) {
  std::string section;
  if (!PlaceControl(parent, ctrl, id, section)) return;
  int value = 0;
  // The key can only switch read-only on; any value other than 1 leaves the edit as it was.
  if (ReadInt(section, "readOnly", value) && value == 1) ctrl->m_bReadOnly = true;
  if (ReadInt(section, "Multi", value)) {
    ctrl->m_bMultiLine = value == 1;
    // The line mode is changed directly in the field, so the lines are rebuilt for it from the
    // start.
    ctrl->RebuildLine(0);
  }
  // Colour, size and face are applied before the text further down, so they are already in place
  // when it is set.
  ReadColour(section, "fontColor", ctrl->m_attDefault.colour);
  ReadColour(section, "selBgColor", ctrl->m_dwSelBgColor);
  if (ReadIntIn(section, "fontSize", 0, ScreenY(), value) && value > 0) ctrl->m_attDefault.size = value;
  const std::string face = Value(section, "fontName");
  if (!face.empty()) ctrl->SetFontName(face.c_str());
  std::string text;
  if (ReadText(section, "text", text)) ctrl->SetWindowTextWithUTF8(text.c_str());
  if (ReadInt(section, "pwd", value) && (value == 0 || value == 1)) ctrl->m_bPassword = value == 1;
  if (ReadInt(section, "maxLen", value) && value > 0) ctrl->SetMaxLen(value);
  // The limits are read only for the number pad. A limit the layout leaves out is passed on as 0.
  if (ReadInt(section, "kbtype", value)) {
    ctrl->m_nKeyboardType = value;
    if (value == kNumPadKeyboardType) {
      int limit = 0;
      ReadInt(section, "minval", limit);
      ctrl->SetMinValue(limit);
      // Reset so that a missing "maxval" does not take over the value of "minval".
      limit = 0;
      ReadInt(section, "maxval", limit);
      ctrl->SetMaxValue(limit);
    }
  }
}

void CConstructorCtrl::ConfigComboBox(CWndObject* parent, CCtrlComboBox* ctrl, int id) {
  std::string section;
  // The shared section only fills gaps. A combo box without a section of its own stops here and
  // gets none of the shared style either.
  if (!PlaceControl(parent, ctrl, id, section)) return;
  const char* own = section.c_str();
  const char* def = GUI_COMBOBOX_SECTION;
  CCtrlComboBoxList& list = ctrl->m_dropList;
  CCtrlList& rows = list.m_listRows;
  int value = 0;
  std::string text;

  const int screenX = ScreenX(), screenY = ScreenY();
  if (ReadIntWithDefaultIn(own, def, "itemHeight", 0, screenY, value)) list.SetItemHeight(value);
  if (ReadIntWithDefaultIn(own, def, "dropBtnWidth", 0, screenX, value)) ctrl->SetDropBtnWidth(value);
  const std::string frame = Value(def, "Ani");
  // The shared frame is a fallback for the image ConfigCtrlPos may have set from the control's own
  // section, and must not replace it.
  if (!frame.empty() && !ctrl->GetBgAni()) ctrl->SetBgAni(frame.c_str(), enBGMODE_NINESPLIT, 4);
  if (ReadText(section, "text", text)) ctrl->SetWindowTextWithUTF8(text.c_str());
  if (ReadText(section, "titleText", text)) ctrl->SetTitleCaptionWithUTF8(text.c_str());
  // The typed text's size, as an edit's, so that it scales with the screen.
  if (ReadInt(section, "fontSize", value) && value > 0) ctrl->m_editText.m_attDefault.size = value;
  const std::string dropText = Value(section, "dropbtnText");
  if (!dropText.empty()) ctrl->m_btnDrop.SetWindowText(dropText.c_str());
  if (ReadInt(section, "readOnly", value) && value == 1) ctrl->SetComboReadOnly(true);
  if (ReadValueWithDefault(own, def, "editBgAni", text)) ctrl->m_editText.SetBgAni(text.c_str(), enBGMODE_STRETCH, 0);
  // The three sizes that follow are written straight into the list's fields, so it is laid out
  // once after the last of them, and not at all if none was given.
  bool relayout = false;
  // The border is limited to half the shorter screen side, 384 on a 1024 x 768 screen, because it
  // is taken off on both sides.
  if (ReadIntWithDefaultIn(own, def, "itemDlgBorderSize", 0, std::min(screenX, screenY) / 2, value)) {
    list.m_nListBorder = value;
    relayout = true;
  }
  if (ReadIntWithDefaultIn(own, def, "titleHeight", 0, screenY, value)) {
    list.m_nTitleHeight = value;
    relayout = true;
  }
  if (ReadIntWithDefaultIn(own, def, "OKBtnHeight", 0, screenY, value)) {
    list.m_nOKBtnHeight = value;
    relayout = true;
  }
  if (relayout) {
    list.RebuildMiniSize();
    list.ResetSize();
  }
  if (ReadIntWithDefaultIn(own, def, "borderSize", 0, screenY / 2, value)) {
    ctrl->m_nEdgeSize = value;
    ctrl->ResetSize();
  }
  if (ReadValueWithDefault(own, def, "checkBoxAni", text)) list.SetCheckBoxAni(text.c_str(), enBGMODE_FIX);
  if (ReadValueWithDefault(own, def, "DelItemBtnAni", text)) list.SetDelItemBtnAni(text.c_str(), enBGMODE_FIX);
  if (ReadValueWithDefault(own, def, "cancelBtnAni", text)) list.SetCancelBtnStyle(text.c_str(), enBGMODE_FIX, 0);
  if (ReadValueWithDefault(own, def, "OKBtnAni", text)) list.SetConfirmBtnStyle(text.c_str(), enBGMODE_FIX, 0);
  if (ReadValueWithDefault(own, def, "itemBgAni", text)) rows.SetContentAni(text.c_str());
  if (ReadValueWithDefault(own, def, "itemSelAni", text)) {
    rows.SetSelBgAni(text.c_str());
    rows.SetSelBgFillType(enBGMODE_NINESPLIT, 4);
  }
  if (ReadValueWithDefault(own, def, "itemDlgAni", text)) list.SetBgAni(text.c_str(), enBGMODE_NINESPLIT, 4);
  if (ReadValueWithDefault(own, def, "dropDownAni", text)) {
    ctrl->m_btnDrop.SetBgAni(text.c_str(), enBGMODE_STRETCH, 0);
  }
  unsigned colour = 0;
  // An own value that is present but no colour does not fall back to the shared section: the parse
  // fails and the control's colour stays. The other colours below work the same way.
  if (ReadValueWithDefault(own, def, "editColor", text) && ParseLayoutColour(text, colour)) {
    ctrl->m_editText.m_attDefault.colour = colour;
  }
  if (ReadValueWithDefault(own, def, "itemColor", text) && ParseLayoutColour(text, colour)) rows.SetValColor(1, colour);
  if (ReadValueWithDefault(own, def, "itemSelColor", text) && ParseLayoutColour(text, colour)) {
    rows.SetSelColor(1, colour);
  }
  if (ReadValueWithDefault(own, def, "titleColor", text) && ParseLayoutColour(text, colour)) {
    list.m_stTitle.m_dwColor = colour;
  }
  if (ReadValueWithDefault(own, def, "itemHeadAni", text)) {
    list.m_stTitle.SetBgAni(text.c_str(), enBGMODE_STRETCH, 0);
  }
  if (ReadValueWithDefault(own, def, "itemFloodAni", text)) {
    list.m_stBtnBar.SetBgAni(text.c_str(), enBGMODE_STRETCH, 0);
  }
  if (ReadValueWithDefault(own, def, "btnType", value)) list.SetBtnType(value);
  // Values other than 0 and 1 are ignored, so the list keeps its setting.
  if (ReadValueWithDefault(own, def, "clickAndConfirm", value) && (value == 0 || value == 1)) {
    list.m_bClickAndConfirm = value == 1;
  }
}

void CConstructorCtrl::ConfigList(CWndObject* parent, CCtrlList* ctrl, int id) {
  std::string section;
  if (!PlaceControl(parent, ctrl, id, section)) return;
  int n = 0;
  ReadIntIn(section, "ColAmount", 0, kMaxColumns, n);
  const std::string widthList = Value(section, "ColWidth");
  // Ends up with n entries, or empty when n is 0, in which case SetColCount gets a null pointer.
  // When the list's width is shared out, the remainder of the division is dropped: 100 pixels over
  // 3 columns give 33 each.
  std::vector<int> widths;
  if (!widthList.empty()) {
    // A short list is filled up with its last number, so ColWidth=80 with 3 columns gives 80 to
    // each.
    widths = ReadNumberList(widthList, n);
    const int screenX = ScreenX();
    // The widths are checked as a whole, so a bad list gives one warning and not one per column.
    const auto outside = std::find_if(widths.begin(), widths.end(), [&](int w) { return w < 0 || w > screenX; });
    if (outside != widths.end()) {
      LayoutWarning("layout: [%s] ColWidth=%s has a width outside 0..%d; the nearest end is used", section.c_str(),
                    widthList.c_str(), screenX);
      for (int& w : widths) w = std::max(0, std::min(screenX, w));
    }
  } else if (n > 0) {
    // Without widths the columns share the list's width.
    widths.assign(static_cast<size_t>(n), ctrl->GetWidth() / n);
  }
  int rowHeight = 0;
  // Both a missing height and a height of 0 lead to the default of 16.
  ReadIntIn(section, "ListCtrlLineHeight", 0, ScreenY(), rowHeight);
  if (rowHeight == 0) rowHeight = kDefaultRowHeight;
  // Sets up the columns, so it comes before all the setters below that address one by its number.
  ctrl->SetColCount(n, widths.empty() ? nullptr : widths.data(), rowHeight);
  // The size of the cells' texts, where the list's rows are laid out for
  // another than the interface font's (the small screen's short rows).
  int fontSize = 0;
  if (ReadIntIn(section, "fontSize", 0, ScreenY(), fontSize)) ctrl->SetValFontSize(fontSize);

  int rowSel = 0;
  // The key runs against the field: 0 turns row selection on and 1 turns it off.
  if (ReadInt(section, "itemSel", rowSel) && (rowSel == 0 || rowSel == 1)) ctrl->m_bRowSel = rowSel == 0;
  const std::string content = Value(section, "contentAni");
  if (!content.empty()) ctrl->SetContentAni(content.c_str());
  // Applies one value per column through the given setter. As with the widths, "1,2" over 4
  // columns gives 1, 2, 2, 2, and an absent key changes nothing.
  auto alignments = [&](const char* key, void (CCtrlList::*set)(int, int)) {
    const std::string v = Value(section, key);
    if (v.empty()) return;
    const std::vector<int> values = ReadNumberList(v, n);
    for (int col = 0; col < n; ++col) (ctrl->*set)(col, values[static_cast<size_t>(col)]);
  };
  alignments("valueVer", &CCtrlList::SetValueVerAlign);
  alignments("valueHer", &CCtrlList::SetValueHerAlign);

  // Colour keys share one value: an item that is no colour takes the one
  // read before it.
  unsigned colour = 0xFFFFFF;
  const std::string titleList = Value(section, "ColTitle");
  if (!titleList.empty() && n > 0) {
    ReadColour(section, "titleColor", colour);
    const std::string titleImage = Value(section, "titleAni");
    std::vector<std::string> ids;
    SplitText(titleList, n, ids);
    // These strings own the converted titles while the pointers refer into them. Both are sized up
    // front, so no string moves before CreateTitle has run.
    std::vector<std::string> titles(static_cast<size_t>(n));
    std::vector<char*> pointers(static_cast<size_t>(n), nullptr);
    for (int col = 0; col < n; ++col) {
      // A column without an id, or whose text is empty, keeps its null pointer and so its place:
      // "12,,7" titles the first and third columns only.
      if (ids[col].empty()) continue;
      const char* utf8 = getIMultLangController()->get_SysResStringByID(ParseLayoutInt(ids[col]));
      if (!*utf8) continue;
      titles[col] = Utf8ToGb18030(utf8);
      pointers[col] = &titles[col][0];
    }
    ctrl->CreateTitle(pointers.data(), titleImage.empty() ? nullptr : titleImage.c_str(), colour);
    // The title alignments are set only after CreateTitle, and are not read at all for a list
    // without titles.
    alignments("titleVer", &CCtrlList::SetTitleVerAlign);
    alignments("titleHer", &CCtrlList::SetTitleHerAlign);
  }
  // On success the colour read here also becomes the starting value for the per-column lists
  // below; on failure the earlier one carries on.
  if (ReadColour(section, "ListCtrlFontColor", colour)) {
    for (int col = 0; col < n; ++col) ctrl->SetValColor(col, colour);
  }
  if (ReadColour(section, "ListCtrlSelFontColor", colour)) {
    for (int col = 0; col < n; ++col) ctrl->SetSelColor(col, colour);
  }
  auto columnColours = [&](const char* key, void (CCtrlList::*set)(int, unsigned)) {
    const std::string v = Value(section, key);
    if (v.empty()) return;
    std::vector<std::string> items;
    SplitText(v, n, items);
    for (int col = 0; col < n; ++col) {
      // The result is left unchecked on purpose: a failed parse keeps the last colour, so
      // "0xFF0000,,0x00FF00" gives red, red, green byte values to three columns.
      ParseLayoutColour(items[col], colour);
      (ctrl->*set)(col, colour);
    }
  };
  // The per-column colours come after the list-wide ones so that they override them. An unreadable
  // first item of "valueSelColor" takes the last colour used for "valueColor".
  columnColours("valueColor", &CCtrlList::SetValColor);
  columnColours("valueSelColor", &CCtrlList::SetSelColor);
  const std::string selImage = Value(section, "ListCtrlSelBkImg");
  if (!selImage.empty()) ctrl->SetSelBgAni(selImage.c_str());
  ctrl->SetValBgFillType(enBGMODE_NINESPLIT, 4);

  const char* own = section.c_str();
  int barSize = 0;
  // The whole scroll bar setup hangs on "sliderSize": if neither section has it, the two images
  // are not read.
  if (ReadIntWithDefaultIn(own, GUI_LISTSLIDER_SECTION, "sliderSize", 0, ScreenX(), barSize)) {
    CListDataView& pane = ctrl->GetDataView();
    pane.m_nBarSize = barSize;
    std::string image;
    // A bar is switched on only together with its image. Without one the flag is not touched, so
    // it is not forced off.
    if (ReadValueWithDefault(own, GUI_LISTSLIDER_SECTION, "herAni", image)) {
      pane.SetHerSliderAni(image.c_str());
      pane.m_bHerSlider = true;
    }
    if (ReadValueWithDefault(own, GUI_LISTSLIDER_SECTION, "verAni", image)) {
      pane.SetSliderAni(image.c_str());
      pane.m_bVerSlider = true;
    }
  }
}
