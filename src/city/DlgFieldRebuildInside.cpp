/*
 * Binds the picture and the run of texts to their members.
 */
#include "city/DlgFieldRebuildInside.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgFieldRebuildInside, CDlgFieldRebuildInside::IDD);

void CDlgFieldRebuildInside::DoDataExchange(void* data) {
  DDX_Control(data, IDC_IMG, m_img);
  int text = 0;
  for (int id = 1002; id <= 1070; ++id) {
    // Ids 1002 to 1070 are 69, and leaving out 1011 gives the 68 of m_st. The separate index
    // closes the gap: 1010 goes to m_st[8], 1012 to m_st[9].
    if (id == 1011) continue;
    DDX_Control(data, id, m_st[text++]);
  }
}
