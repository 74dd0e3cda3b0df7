#pragma once
// The allotment dialog (dialog 338): resources of the corps pool allotted to
// one corps science, the amount chosen with the slider (the number only
// follows it), sent after a confirmation. One instance, refilled by every
// Assign.
#include <string>

#include "nation/AmountDialog.h"

class CDlgCorpsResAllot : public CAmountDialog {
 public:
  // The figures: 1017 the percentage allotted, 1020 what the science needs.
  enum { IDD = 338 };
  enum { kOpAllot = 1869 };
  static constexpr int kTextAsk = 53040101;

  ~CDlgCorpsResAllot() override = default;

  int GetTemplateID() override { return IDD; }
  bool OnInitDialog() override;
  void newNetPackage(void*) override {}
  void MessageBoxCallBack(int messageId, int button) override;

  void SetIcon(int id);
  void SetLevel(const char* gb18030);
  void SetResInfo(int corpsRes, int costRes, int resLimit);

  int TechId() const { return m_nId; }
  int AmountChosen() const { return m_amount.Amount(); }
  const std::string& ScienceName() const { return m_strName; }

  void OnBtnConfirmClick() override;

 private:
  int m_nId = 0;
  int m_nCorpsRes = 0;
  int m_nCostRes = 0;
  int m_nResLimit = 0;
  std::string m_strName;  // UTF-8
};
