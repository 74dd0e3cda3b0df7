#pragma once
// The body of the field rebuilding window (dialog 243): a picture and 68
// static texts, all from its template; it has no button. Nothing in the
// game opens it; it is created by id.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgFieldRebuildInside : public CMyDialog {
 public:
  enum { IDD = 243 };
  enum { IDC_IMG = 1001, kTexts = 68 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override {}
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  CMyUIImage m_img;
  CCtrlStatic m_st[kTexts];  // 1002 to 1070 without 1011
};
