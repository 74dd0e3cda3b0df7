/*
 * Sets up city work for developing the market: the constructor hands CCityWorkDlg the settings and
 * control ids, and the base class makes and binds the work controls.
 */
#include "items/DlgBazaarDev.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgBazaar_dev, CDlgBazaar_dev::IDD);

CDlgBazaar_dev::CDlgBazaar_dev()
    : CCityWorkDlg({kTextQuestion, kWorkType, kResultKind, false, true, false, true},
                   {IDC_LIST, IDC_STATIC_POWER, IDC_STATIC_COIN, IDC_BTN_DECREASE, IDC_BTN_INCREASE, IDC_STATIC_TIMES,
                    IDC_BTN_MAX, IDC_BTN_SEND}) {}

void CDlgBazaar_dev::DoDataExchange(void* data) {
  const int images[] = {1053, 1057, 1062};
  for (int i = 0; i < 3; ++i) DDX_Control(data, images[i], m_imgDeco[i]);
  const int captions[] = {1052, 1055, 1058, 1065};
  for (int i = 0; i < 4; ++i) DDX_Control(data, captions[i], m_stCaption[i]);
  // Made last, so the work controls are drawn over the pictures and captions.
  ExchangeWorkControls(data);
}

void CDlgBazaar_dev::BindEvent() { BindWorkEvents(); }
