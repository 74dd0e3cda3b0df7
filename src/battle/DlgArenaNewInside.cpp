/*
 * Offers the activity entries and swaps the hub for the one picked. Each enter button passes its
 * dialog id to Enter, which opens that dialog and hides the hub through the handle OnInitDialog
 * stored, so that handle must be set before an entry is used.
 */
#include "battle/DlgArenaNewInside.h"

#include "battle/ActivityCommon.h"
#include "ui/DlgRegistry.h"
#include "ui/UI.h"

REGISTER_DIALOG(CDlgArenaNewInside, CDlgArenaNewInside::IDD);

void CDlgArenaNewInside::DoDataExchange(void* data) {
  for (int k = 0; k < 6; ++k) DDX_Control(data, IDC_IMG_1001 + k, m_imgDeco[k]);
  // Ids 1007 to 1012 belong to buttons, so the images resume at 1013 and fill slots 6 to 9.
  for (int k = 0; k < 4; ++k) DDX_Control(data, IDC_IMG_1013 + k, m_imgDeco[6 + k]);
  // The button ids run in two separate groups: enter buttons 1 to 3 are 1007 to 1009, but the
  // fourth is 1017. Tables are used since adding k to the first id would reach a rule button.
  const int enter[5] = {IDC_BTN_ENTER1, IDC_BTN_ENTER2, IDC_BTN_ENTER3, IDC_BTN_ENTER4, IDC_BTN_ENTER5};
  const int rule[5] = {IDC_BTN_RULE1, IDC_BTN_RULE2, IDC_BTN_RULE3, IDC_BTN_RULE4, IDC_BTN_RULE5};
  for (int k = 0; k < 5; ++k) {
    DDX_Control(data, enter[k], m_btnEnter[k]);
    DDX_Control(data, rule[k], m_btnRule[k]);
  }
}

void CDlgArenaNewInside::BindEvent() {
  m_btnEnter[0].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnEnter1Click);
  m_btnEnter[1].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnEnter2Click);
  m_btnEnter[2].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnEnter3Click);
  m_btnEnter[3].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnEnter4Click);
  m_btnEnter[4].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnEnter5Click);
  m_btnRule[0].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnParticularRule1Click);
  m_btnRule[1].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnParticularRule2Click);
  m_btnRule[2].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnParticularRule3Click);
  m_btnRule[3].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnParticularRule4Click);
  m_btnRule[4].m_OnClick.bind(this, &CDlgArenaNewInside::OnBtnParticularRule5Click);
}

bool CDlgArenaNewInside::OnInitDialog() {
  CMyDialog::OnInitDialog();
  // The page is made while its frame is being made; the frame's registrar
  // already holds the one frame, so this finds it and creates nothing.
  m_hHub = GetUI()->CreateDialog(kDlgHub, 0);
  return true;
}

void CDlgArenaNewInside::newNetPackage(void*) {}

void CDlgArenaNewInside::Enter(int dialogId) {
  activity::OpenInFront(dialogId, kCodeOpen);
  // The whole hub is hidden, not just this page, which is only its inner part.
  GetUI()->SetShow(m_hHub, false, false);
}
