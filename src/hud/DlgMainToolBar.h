#pragma once
// An empty tool bar dialog (105) of the HUD; nothing opens it.
#include "ui/MyDialog.h"

class CDlgMainToolBar : public CMyDialog {
 public:
  enum { IDD = 105 };

  int GetTemplateID() override { return IDD; }
  void newNetPackage(void*) override {}
};
