#pragma once
// A passive guide tip (dialog 332): one text, set by the layout.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"

class CDlgGameGuideTip : public CMyDialog {
 public:
  enum {
    IDD = 332,
    IDC_ST_TEXT = 1001,
  };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  CCtrlStatic m_stText;
};
