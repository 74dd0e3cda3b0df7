/*
 * Ties the page's pictures, texts and two buttons to their layout ids and binds the two clicks.
 */
#include "items/DlgRedeem.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgredeem, CDlgredeem::IDD);

// Slot i here is the id of m_images[i], so order and length must stay in step with that array.
const int CDlgredeem::kImageIds[5] = {1001, 1003, 1005, 1007, 1013};
const int CDlgredeem::kStaticIds[7] = {1004, 1008, 1009, 1010, 1011, 1012, 1014};

void CDlgredeem::DoDataExchange(void* data) {
  for (int i = 0; i < 5; ++i) DDX_Control(data, kImageIds[i], m_images[i]);
  for (int i = 0; i < 7; ++i) DDX_Control(data, kStaticIds[i], m_statics[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_CHECK, m_btnCheck);
}

void CDlgredeem::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgredeem::OnBtncloseClick);
  m_btnCheck.m_OnClick.bind(this, &CDlgredeem::OnBtncheckClick);
}
