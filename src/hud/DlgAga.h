#pragma once
// The hero page of the holdings list (dialog 369): one row per hero of the
// last hero list reply, each counting down its march.
#include <json/json.h>

#include "ui/CtrlList.h"
#include "ui/MyDialog.h"

class CDlgAga : public CMyDialog {
 public:
  enum {
    IDD = 369,
    IDC_LIST = 1001,
  };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override { CMyDialog::newNetPackage(packet); }

  // Shows the reply's heroes, replacing every row.
  void Parse402(const Json::Value& reply);

  CCtrlList m_list;
};
