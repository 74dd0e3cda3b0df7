/*
 * Ties the page's background, four texts and list to their members; the text ids are counted up
 * from 1002.
 */
#include "battle/DlgTransFersWillList.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgTransFersWillList, CDlgTransFersWillList::IDD);

void CDlgTransFersWillList::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG_BG, m_imgBg);
  for (int i = 0; i < kStatics; ++i) DDX_Control(data, IDC_ST_1002 + i, m_statics[i]);
  DDX_Control(data, IDC_LIST_1006, m_list);
}
