#include "CoverCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/Action.h"
#include "core/FrontWindow.h"
#include "core/GameApp.h"
#include "core/GameGuide.h"
#include "core/SceneBaseInfo.h"
#include "core/SceneController.h"
#include "core/ScreenUserMsg.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/Utf8Convert.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/TString.h"
#include "ui/WndApp.h"
#include "ui/WndObject.h"

namespace testsupport {
namespace {

bool Meets(const K5_RECT& a, const K5_RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

K5_RECT Cut(const K5_RECT& a, const K5_RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

K5_RECT Join(const K5_RECT& a, const K5_RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Where the rects meet box: their parts over it joined, in over. False
// where none meets it.
bool Overlap(const std::vector<K5_RECT>& rects, const K5_RECT& box, K5_RECT& over) {
  bool met = false;
  for (const K5_RECT& r : rects) {
    if (!Meets(r, box)) continue;
    over = met ? Join(over, Cut(r, box)) : Cut(r, box);
    met = true;
  }
  return met;
}

std::string ClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : type.name();
}

std::string DialogName(CMyDialog* dlg) {
  return "dialog " + std::to_string(dlg->GetTemplateID()) + " (" + ClassName(typeid(*dlg)) + ")";
}

std::string Wide(const std::wstring& text) {
  char* utf8 = ConvertUnicodeToUtf8(text.c_str());
  std::string out = utf8 ? utf8 : "";
  std::free(utf8);
  return out;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

const char* TypeName(int type) {
  switch (type) {
    case enWNDTYPE_STATIC: return "text";
    case enWNDTYPE_IMAGE: return "image";
    case enWNDTYPE_BUTTON: return "button";
    case enWNDTYPE_SLIDER: return "slider";
    case enWNDTYPE_CHECKBOX: return "check box";
    case enWNDTYPE_PROGRESS: return "progress bar";
    case enWNDTYPE_EDIT: return "edit";
    case enWNDTYPE_COMBOBOX: return "combo box";
    default: return "control";
  }
}

std::string ControlName(CWndObject* ctrl, CMyDialog* inner, CMyDialog* front) {
  std::string name;
  if (inner && inner != front) name = "dialog " + std::to_string(inner->GetTemplateID()) + " ";
  name += "control " + std::to_string(ctrl->GetTemplateID()) + " (" + TypeName(ctrl->GetType());
  const char* caption = nullptr;
  if (auto* s = dynamic_cast<CCtrlStatic*>(ctrl)) caption = s->GetWindowText();
  if (auto* b = dynamic_cast<CCtrlButton*>(ctrl)) caption = b->GetWindowText();
  if (caption && *caption) name += " " + Quoted(CTString::GB2UTF8(caption));
  return name + ")";
}

// What a layer after the front window is, for the finding's key and line.
std::string CoverKey(const std::string& layer, CWndObject* window) {
  if (layer == "window") return "window " + std::to_string(window->GetTemplateID());
  return "the " + layer;
}

// A window that covers names its control that drew there: the topmost one
// whose box meets the first of its draws over the covered box.
std::string CoverName(const std::string& layer, CWndObject* window, const std::vector<K5_RECT>& rects,
                      const K5_RECT& covered) {
  if (layer == "window") {
    auto* dlg = dynamic_cast<CMyDialog*>(window);
    if (!dlg) return "window " + std::to_string(window->GetTemplateID());
    std::string name = DialogName(dlg);
    auto drawn = std::find_if(rects.begin(), rects.end(), [&covered](const K5_RECT& r) { return Meets(r, covered); });
    if (drawn == rects.end()) return name;
    const K5_RECT there = Cut(*drawn, covered);
    std::string by;
    ForEachControl(dlg, [&](CWndObject* ctrl, const K5_RECT& box) {
      if (!Meets(box, there)) return;
      CMyDialog* inner = nullptr;
      for (CWndObject* w = ctrl->GetParent(); w && !inner; w = w->GetParent()) inner = dynamic_cast<CMyDialog*>(w);
      by = ControlName(ctrl, inner ? inner : dlg, dlg);
    });
    return by.empty() ? name : name + " " + by;
  }
  std::string text;
  if (layer == "alert") {
    text = Wide(g_UsrAlertMsg);
  } else if (layer == "notices") {
    for (const std::wstring& line : CScreenUserMsg::GetInstance()->Current().lines) text += Wide(line);
  } else if (layer == "guide") {
    const int scene = CSystemDirector::getActiveScene() ? CSystemDirector::getActiveScene()->getSceneID() : -1;
    for (const GUIDE_DRAW& draw : getCGameGuide()->Layout(scene)) {
      for (const std::wstring& line : draw.lines) text += (text.empty() ? "" : " / ") + Wide(line);
    }
  }
  return "the " + layer + (text.empty() ? "" : " " + Quoted(text));
}

// True while a move action carries the window or a dialog it lies in (a
// slide in or out, a panel's own slide).
bool Sliding(CWndObject* wnd) {
  for (CWndObject* w = wnd; w && !CWndObject::IsRoot(w); w = w->GetParent()) {
    const CMyDialog* d = dynamic_cast<const CMyDialog*>(w);
    if (d && IActionManager::IsRunningFor(static_cast<const IActionListenner*>(d))) return true;
  }
  return false;
}

struct Control {
  CWndObject* window;
  CMyDialog* inner;  // the dialog it belongs to: the front one or a row of a list
  K5_RECT box;       // its visible part on the screen
};

// The visible controls of the window, at rest (a control a slide moves is
// not read yet).
std::vector<Control> Controls(CMyDialog* front) {
  std::vector<Control> out;
  ForEachControl(front, [&out, front](CWndObject* ctrl, const K5_RECT& box) {
    if (Sliding(ctrl)) return;
    CMyDialog* inner = nullptr;
    for (CWndObject* w = ctrl->GetParent(); w && !inner; w = w->GetParent()) inner = dynamic_cast<CMyDialog*>(w);
    out.push_back({ctrl, inner ? inner : front, box});
  });
  return out;
}

}  // namespace

CoverCheck::CoverCheck(std::function<int()> frame) : m_frame(std::move(frame)) { SetDrawProbe(this); }

CoverCheck::~CoverCheck() {
  if (GetDrawProbe() == this) SetDrawProbe(nullptr);
}

void CoverCheck::Layer(const char* name, const void* who) {
  const std::string layer = name;
  if (layer == "scene") {
    // A frame begins; what the scene draws lies under every window.
    m_layers.clear();
    m_recording = false;
    return;
  }
  if (layer == "end") {
    EndFrame();
    m_layers.clear();
    m_recording = false;
    return;
  }
  m_recording = true;
  DrawLayer next;
  next.name = layer;
  next.window = layer == "window" ? static_cast<CWndObject*>(const_cast<void*>(who)) : nullptr;
  m_layers.push_back(std::move(next));
}

void CoverCheck::Drawn(const K5_RECT& pixels) {
  if (m_recording && !m_layers.empty()) m_layers.back().rects.push_back(pixels);
}

void CoverCheck::EndFrame() {
  if (!CSystemDirector::getActiveScene()) return;
  const int frame = m_frame ? m_frame() : 0;
  // The front window: the last top-level dialog drawn that the scene does
  // not show by itself. Whatever is drawn after it counts.
  for (size_t i = m_layers.size(); i-- > 0;) {
    auto* dlg = m_layers[i].name == "window" ? dynamic_cast<CMyDialog*>(m_layers[i].window) : nullptr;
    if (!dlg || IsSceneOwnWindow(dlg)) continue;
    if (!Sliding(dlg)) {
      ++m_checked;
      Judge("front ", i, false, frame);
    }
    break;
  }
  // The scene's own panels lie side by side: none of them may hide a
  // control of another drawn before it, nor may the notice drawn over them
  // all. Only the scene's own draws count here, since a window the player
  // opens is meant to lie over them.
  for (size_t i = 0; i < m_layers.size(); ++i) {
    auto* dlg = m_layers[i].name == "window" ? dynamic_cast<CMyDialog*>(m_layers[i].window) : nullptr;
    if (dlg && IsSceneOwnWindow(dlg) && !Sliding(dlg)) Judge("panel ", i, true, frame);
  }
  // The figures a scene's map labels for the player (the manor's soldiers
  // and their counts, its flag) are laid out clear of the scene's panels.
  for (size_t i = 0; i < m_layers.size(); ++i) {
    if (m_layers[i].name == "scene figures") JudgeFigures(i, frame);
  }
}

void CoverCheck::JudgeFigures(size_t index, int frame) {
  for (size_t i = index + 1; i < m_layers.size(); ++i) {
    const DrawLayer& layer = m_layers[i];
    if (layer.name != "window" || !CountsOverPanels(layer)) continue;
    for (const K5_RECT& figure : m_layers[index].rects) {
      CoverFinding f;
      if (!Overlap(layer.rects, figure, f.overlap)) continue;
      f.key = "figures under " + CoverKey(layer.name, layer.window);
      f.front = "the scene's map";
      f.control = "figure";
      f.cover = CoverName(layer.name, layer.window, layer.rects, figure);
      f.frame = frame;
      f.controlBox = figure;
      Record(f);
      break;
    }
  }
}

void CoverCheck::Record(const CoverFinding& finding) {
  auto found = m_index.find(finding.key);
  if (found != m_index.end()) {
    ++m_findings[found->second].frames;
    return;
  }
  m_index.emplace(finding.key, m_findings.size());
  m_findings.push_back(finding);
  m_findings.back().frames = 1;
}

bool CoverCheck::CountsOverPanels(const DrawLayer& layer) {
  if (layer.name == "notices") return true;
  return layer.name == "window" && IsSceneOwnWindow(layer.window) && !Sliding(layer.window);
}

void CoverCheck::Judge(const std::string& kind, size_t index, bool panel, int frame) {
  auto* dlg = dynamic_cast<CMyDialog*>(m_layers[index].window);
  const std::vector<Control> controls = Controls(dlg);
  for (size_t i = index + 1; i < m_layers.size(); ++i) {
    const DrawLayer& layer = m_layers[i];
    if (layer.rects.empty() || layer.name == "loading") continue;
    if (panel && !CountsOverPanels(layer)) continue;
    // An alert that answers what the player just did shows over the window
    // it answers: it may lie over the window's title, texts and pictures
    // for its three seconds, and where no place there is clear of the
    // controls a tap works on, over them too, but never over the control
    // just tapped. A window opened after it it leaves alone.
    const bool answer = layer.name == "alert" && UsrAlertAnswers() && dlg == getGameApp()->AlertAnsweredWindow();
    const bool crowded = answer && getGameApp()->AlertCrowded();
    for (const Control& c : controls) {
      if (answer && !TakesTaps(c.window)) continue;
      if (crowded && c.window != CWndApp::GetApp()->GetActiveWnd()) continue;
      CoverFinding f;
      if (!Overlap(layer.rects, c.box, f.overlap)) continue;
      f.key = kind + std::to_string(dlg->GetTemplateID()) + " ";
      if (c.inner != dlg) f.key += "dialog " + std::to_string(c.inner->GetTemplateID()) + " ";
      f.key += "control " + std::to_string(c.window->GetTemplateID()) + " under " +
               CoverKey(layer.name, layer.window);
      f.front = DialogName(dlg);
      f.control = ControlName(c.window, c.inner, dlg);
      f.cover = CoverName(layer.name, layer.window, layer.rects, c.box);
      f.frame = frame;
      f.controlBox = c.box;
      Record(f);
    }
  }
}

std::string CoverCheck::Untolerated(const std::vector<std::string>& tolerated) const {
  std::string lines;
  for (const CoverFinding& f : m_findings) {
    if (std::find(tolerated.begin(), tolerated.end(), f.key) == tolerated.end()) lines += Describe(f) + "\n";
  }
  return lines;
}

std::string CoverCheck::Describe(const CoverFinding& f) {
  auto box = [](const K5_RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right - r.left) +
           " x " + std::to_string(r.bottom - r.top) + ")";
  };
  return "frame " + std::to_string(f.frame) + ": " + f.front + " " + f.control + " at " + box(f.controlBox) +
         " is covered by " + f.cover + " at " + box(f.overlap) + ", " + std::to_string(f.frames) +
         (f.frames == 1 ? " frame" : " frames") + " [" + f.key + "]";
}

}  // namespace testsupport
