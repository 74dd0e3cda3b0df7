/*
 * Ties the template's controls to the dialog's members and its three buttons to their handlers.
 * The pictures and texts go through id tables, because their ids are scattered among those of the
 * other controls.
 */
#include "city/DlgFieldRebuild.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgFieldRebuild, CDlgFieldRebuild::IDD);

namespace dlgfieldrebuild {

// The place in the table is the index in m_img, so control 1006 becomes m_img[1]. The enum in the
// class sizes both the table and the member array, so a new id needs a larger count there.
const int kImages[CDlgFieldRebuild::kImages] = {1001, 1006, 1007, 1008, 1009, 1017, 1018, 1019,
                                                1020, 1025, 1029, 1030, 1036, 1037};
const int kTexts[CDlgFieldRebuild::kTexts] = {1003, 1004, 1005, 1010, 1011, 1012, 1013, 1014, 1016,
                                              1021, 1022, 1023, 1024, 1026, 1031, 1032, 1033};

}  // namespace dlgfieldrebuild

void CDlgFieldRebuild::DoDataExchange(void* data) {
  // Inside the class the plain kImages is the count 14, while the qualified name is the id table.
  for (int i = 0; i < kImages; ++i)
    DDX_Control(data, dlgfieldrebuild::kImages[i], m_img[i]);
  for (int i = 0; i < kTexts; ++i)
    DDX_Control(data, dlgfieldrebuild::kTexts[i], m_st[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_COMBO, m_combo);
  DDX_Control(data, 1027, m_chk[0]);
  DDX_Control(data, 1028, m_chk[1]);
  DDX_Control(data, IDC_BTN_GIVE_UP, m_btnGiveUp);
  DDX_Control(data, IDC_BTN_REESTABLISH, m_btnReestablish);
}

void CDlgFieldRebuild::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgFieldRebuild::OnBtnCloseClick);
  m_btnGiveUp.m_OnClick.bind(this, &CDlgFieldRebuild::OnBtnGiveUpClick);
  m_btnReestablish.m_OnClick.bind(this, &CDlgFieldRebuild::OnBtnReestablishClick);
}
