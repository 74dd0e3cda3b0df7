#pragma once
// The manor page of the holdings list (dialog 367): one row per manor of
// the last manor list reply.
#include <json/json.h>

#include <vector>

#include "ui/CtrlList.h"
#include "ui/MyDialog.h"

class CDlgCropland : public CMyDialog {
 public:
  enum {
    IDD = 367,
    IDC_LIST = 1001,
  };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override { CMyDialog::newNetPackage(packet); }

  // Keeps the reply for the resource manager and shows its manors, replacing
  // every row.
  void Parse702(const Json::Value& reply);

  const std::vector<int>& GetCityIDs() const { return m_vecCityIDs; }

  CCtrlList m_list;

 private:
  std::vector<int> m_vecCityIDs;
};
