#pragma once
// The redeem inner page (dialog 221): pictures and texts from its layout
// only; it binds no event, sends nothing and takes no reply.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgredeeminside : public CMyDialog {
 public:
  enum { IDD = 221, IDC_FIRST_IMAGE = 1001, IDC_FIRST_STATIC = 1025 };
  enum { kImages = 24, kStatics = 16 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  CMyUIImage m_images[kImages];     // 1001 to 1024
  CCtrlStatic m_statics[kStatics];  // 1025 to 1040
};
