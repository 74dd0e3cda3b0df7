#pragma once
// Small fixtures of the toolkit tests: a dialog that logs the reference
// events it receives, and helpers to build windows and send touches.
#include <string>
#include <vector>

#include "RecordingUIRenderer.h"
#include "ui/CtrlView.h"
#include "ui/WndApp.h"

namespace uitest {

using Log = std::vector<std::string>;

// Logs every reference event as "ref<event>:<source template id>".
class LoggingDlg : public CCtrlDlg {
 public:
  explicit LoggingDlg(Log* log = nullptr) : m_log(log) {}
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override {
    if (m_log) m_log->push_back("ref" + std::to_string(event) + ":" + std::to_string(source ? source->GetTemplateID() : 0));
    CCtrlDlg::RefWndPro(event, source, pt, data);
  }
  Log* m_log;
};

inline void Place(CWndObject& wnd, int id, K5_RECT rect, CWndObject* parent, int layerType = 0) {
  wnd.SetTemplateID(id);
  wnd.Create(rect, layerType, parent);
}

inline int Down(int x, int y) { return CWndApp::GetApp()->MouseDown(0, {x, y}, nullptr); }
inline int Move(int dx, int dy) { return CWndApp::GetApp()->MouseMove(1, {dx, dy}, nullptr); }
inline int Up(int x, int y) { return CWndApp::GetApp()->MouseUp(2, {x, y}, nullptr); }

// The template ids of a window's children, back to front.
inline std::vector<int> ChildIds(const CWndObject& wnd) {
  std::vector<int> ids;
  for (const CWndObject* child : wnd.GetChildren()) ids.push_back(const_cast<CWndObject*>(child)->GetTemplateID());
  return ids;
}

}  // namespace uitest
