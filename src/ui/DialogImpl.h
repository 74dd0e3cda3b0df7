#pragma once
// The container between CCtrlDlg and the dialog base: binds a dialog's
// member controls to control ids of its layout section, creating each one
// inside the dialog and configuring it by its control type.
#include <vector>

#include "ui/CtrlView.h"

class CDialogImpl : public CCtrlDlg {
 public:
  // One bound member, as the registry test checks it.
  struct Binding {
    int controlId = 0;
    int type = 0;
    CWndObject* control = nullptr;
    bool hasSection = false;  // its layout section exists
  };

  ~CDialogImpl() override = default;

  // Called by DoDataExchange once per member. Types 1 to 10 are created
  // and configured; any other type is left alone. A control without a
  // layout section is still created (empty, at (0, 0)); the log names the
  // dialog and the control.
  void DDX_Control(void* data, int controlId, CWndObject& control);

  const std::vector<Binding>& GetBindings() const { return m_bindings; }

 private:
  std::vector<Binding> m_bindings;
};
