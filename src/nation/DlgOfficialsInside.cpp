/*
 * Shows one office row and turns clicks on its action button into requests to the appointer it was
 * given. Setting the holder's name marks the row as filled, and that mark picks both the button's
 * look and the request a click makes, so the name has to be set before the button is of use.
 */
#include "nation/DlgOfficialsInside.h"

#include "items/BagItems.h"
#include "nation/OfficesCommon.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgOfficialsInside, CDlgOfficialsInside::IDD);

void CDlgOfficialsInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  DDX_Control(data, IDC_IMG_HEAD, m_imgHead);
  DDX_Control(data, IDC_STATIC_OFFICE, m_stOffice);
  for (int i = 0; i < kLabels; ++i) DDX_Control(data, IDC_STATIC_LABEL_FIRST + i, m_stLabels[i]);
  DDX_Control(data, IDC_STATIC_DROIT, m_stDroit);
  DDX_Control(data, IDC_STATIC_DEVELOP, m_stDevelop);
  DDX_Control(data, IDC_STATIC_CONTRIBUTE, m_stContribute);
  DDX_Control(data, IDC_STATIC_NOBILITY, m_stNobility);
  DDX_Control(data, IDC_STATIC_MARTIAL, m_stMartial);
  DDX_Control(data, IDC_STATIC_CROP, m_stCrop);
  DDX_Control(data, IDC_BTN_HOLDER, m_btnHolder);
  DDX_Control(data, IDC_BTN_RECALL, m_btnRecall);
}

void CDlgOfficialsInside::BindEvent() {
  m_btnHolder.m_OnClick.bind(this, &CDlgOfficialsInside::OnBtnJobnameClick);
  m_btnRecall.m_OnClick.bind(this, &CDlgOfficialsInside::OnBtnRecallClick);
}

bool CDlgOfficialsInside::OnInitDialog() {
  CMyDialog::OnInitDialog();
  return true;
}

void CDlgOfficialsInside::SetOfficialName(const char* utf8) {
  m_strOfficialName = utf8 ? utf8 : "";
  m_stOffice.SetWindowTextWithUTF8(m_strOfficialName.c_str());
}

// Null is taken as an empty name. An empty name leaves m_nOccupied as it was, which is 0 on a new
// row.
void CDlgOfficialsInside::SetOfficialUserName(const char* utf8) {
  m_strHolderName = utf8 ? utf8 : "";
  m_btnHolder.SetWindowTextWithUTF8(m_strHolderName.c_str());
  if (!m_strHolderName.empty()) m_nOccupied = 1;
  // Without the right to appoint, the button gets status 2 and its caption and background are left
  // alone.
  if (!offices::MayAppoint()) {
    m_btnRecall.SetStatus(2);
    return;
  }
  const bool recall = m_nOccupied == 1;
  m_btnRecall.SetBgAni(recall ? "public_redsbtn" : "public_bluesbtn", enBGMODE_STRETCH, 0);
  m_btnRecall.SetWindowTextWithUTF8(offices::Text(recall ? kTextRecall : kTextAppoint).c_str());
  m_btnRecall.SetStatus(0);
}

void CDlgOfficialsInside::SetOfficialIcon(int icon) { offices::ShowHead(m_imgHead, icon); }

void CDlgOfficialsInside::OnBtnJobnameClick() { ShowDeveloping(); }

void CDlgOfficialsInside::OnBtnRecallClick() {
  // The pointer is null until SetAppointer has been called, and a click before that does nothing.
  if (!m_pAppointer) return;
  if (m_nOccupied == 1) {
    m_pAppointer->AskRecall(m_nOfficialID, m_strHolderName, m_strOfficialName);
  } else {
    m_pAppointer->AppointTo(m_nOfficialID);
  }
}
