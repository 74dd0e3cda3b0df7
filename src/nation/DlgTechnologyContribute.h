#pragma once
// The contribution dialog (dialog 286): the player chooses an amount of
// coin for one nation building with a slider or a number and gives it. The
// one instance keeps its amount for the same building until a contribution
// succeeds.
#include <string>

#include "nation/AmountDialog.h"

class CDlgTechnologyContribute : public CAmountDialog {
 public:
  enum { IDD = 286 };
  enum { kOpContribute = 1131, kOpResult = 104, kOpList = 1129 };

  ~CDlgTechnologyContribute() override = default;

  int GetTemplateID() override { return IDD; }
  bool OnInitDialog() override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int messageId, int button) override;

  int GetIconId() const { return m_nId; }
  void SetIcon(int id);
  void SetBuildingName(const char* gb18030);
  void SetLevel(const char* gb18030);
  void SetDescInfo(const char* gb18030);
  void SetUpgradeInfo(int need, int given, int left);

  void OnBtnConfirmClick() override;

 private:
  int m_nId = -1;
  int m_nNeed = 0;
  int m_nGiven = 0;
  int m_nLeft = 0;
  std::string m_strName;  // UTF-8
};
