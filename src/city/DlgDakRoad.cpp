/*
 * Hands the road page's control ids to CCityWorkDlg through the constructor and leaves the
 * exchange and binding of the work controls to that base class; only the pictures and captions are
 * exchanged here.
 */
#include "city/DlgDakRoad.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgDak_Road, CDlgDak_Road::IDD);

CDlgDak_Road::CDlgDak_Road()
    : CCityWorkDlg({57000050, 3, 2, false, false, true},
                   {IDC_LIST, IDC_STATIC_POWER, IDC_STATIC_COIN, IDC_BTN_DECREASE, IDC_BTN_INCREASE, IDC_STATIC_TIMES,
                    IDC_BTN_MAX, IDC_BTN_SEND}) {}

void CDlgDak_Road::DoDataExchange(void* data) {
  const int images[] = {1048, 1052, 1057};
  for (int i = 0; i < 3; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  const int captions[] = {1047, 1050, 1053};
  for (int i = 0; i < 3; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  ExchangeWorkControls(data);
}

void CDlgDak_Road::BindEvent() { BindWorkEvents(); }
