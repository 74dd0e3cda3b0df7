/*
 * Ties the manor window's images, texts and buttons to their template ids; of the four bound
 * handlers only the close one has an effect.
 */
#include "city/DlgFarmInfo.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgFarmInfo, CDlgFarmInfo::IDD);

namespace dlgfarminfo {

// Position here decides the member index: 1025 fills m_img[4]. Both tables must keep the lengths 6
// and 17 that DoDataExchange loops over.
const int kImages[] = {1002, 1003, 1004, 1005, 1025, 1029};
// The ids jump after 1017, so 1030 fills m_st[12].
const int kTexts[] = {1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014,
                      1015, 1016, 1017, 1030, 1031, 1032, 1033, 1034};

}  // namespace dlgfarminfo

void CDlgFarmInfo::DoDataExchange(void* data) {
  for (int i = 0; i < 6; ++i) DDX_Control(data, dlgfarminfo::kImages[i], m_img[i]);
  for (int i = 0; i < 17; ++i) DDX_Control(data, dlgfarminfo::kTexts[i], m_st[i]);
  DDX_Control(data, IDC_BTN_CLOSE, m_btnClose);
  DDX_Control(data, IDC_BTN_WEAVE, m_btnWeave);
  DDX_Control(data, IDC_BTN_RENAME, m_btnRename);
  DDX_Control(data, IDC_BTN_ABANDON, m_btnAbandon);
}

void CDlgFarmInfo::BindEvent() {
  m_btnClose.m_OnClick.bind(this, &CDlgFarmInfo::OnBtnCloseClick);
  m_btnWeave.m_OnClick.bind(this, &CDlgFarmInfo::OnBtnweaveClick);
  m_btnRename.m_OnClick.bind(this, &CDlgFarmInfo::OnBtnrenameClick);
  m_btnAbandon.m_OnClick.bind(this, &CDlgFarmInfo::OnBtnabandonClick);
}
