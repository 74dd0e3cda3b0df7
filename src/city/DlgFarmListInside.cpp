/*
 * Holds the controls of one manor row, which its owner fills text by text through SetItemParam,
 * leaving the choice of control to the shared SetManorRowText.
 */
#include "city/DlgFarmListInside.h"

#include "hud/HoldRows.h"
#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgFarmListInside, CDlgFarmListInside::IDD);

void CDlgFarmListInside::DoDataExchange(void* data) {
  for (int i = 0; i < 4; ++i) DDX_Control(data, 1002 + i, m_imgDeco[i]);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_QUEUE0, m_stQueue0);
  DDX_Control(data, IDC_STATIC_QUEUE1, m_stQueue1);
  // The four resource ids must stay consecutive: m_stRes[3] takes 1011.
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_STATIC_RES0 + i, m_stRes[i]);
}

void CDlgFarmListInside::SetItemParam(int index, const char* text) {
  SetManorRowText(index, text, m_stName, m_stRes, m_stQueue0, m_stQueue1);
}
