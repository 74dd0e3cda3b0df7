/*
 * Attaches the page's pictures and texts by counting up from the first id of each run.
 */
#include "items/DlgRedeemInside.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgredeeminside, CDlgredeeminside::IDD);

void CDlgredeeminside::DoDataExchange(void* data) {
  for (int i = 0; i < kImages; ++i) DDX_Control(data, IDC_FIRST_IMAGE + i, m_images[i]);
  for (int i = 0; i < kStatics; ++i) DDX_Control(data, IDC_FIRST_STATIC + i, m_statics[i]);
}
