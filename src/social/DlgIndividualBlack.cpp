#include "social/DlgIndividualBlack.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgIndividualBlack, CDlgIndividualBlack::IDD_BLACK);

bool CDlgIndividualBlack::OnInitDialog() {
  // Unlike the friends page, no empty rows before the first reply.
  CMyDialog::OnInitDialog();
  m_btnAdd.m_OnClick.bind(this, &CDlgIndividualBlack::OnBtnAddBlackListClick);
  return true;
}
