#include "city/DlgFarmListInside.h"

#include "ui/DlgRegistry.h"

REGISTER_DIALOG(CDlgFarmListInside, CDlgFarmListInside::IDD);

void CDlgFarmListInside::DoDataExchange(void* data) {
  for (int i = 0; i < 4; ++i) DDX_Control(data, 1002 + i, m_imgDeco[i]);
  DDX_Control(data, IDC_STATIC_NAME, m_stName);
  DDX_Control(data, IDC_STATIC_QUEUE0, m_stQueue0);
  DDX_Control(data, IDC_STATIC_QUEUE1, m_stQueue1);
  for (int i = 0; i < 4; ++i) DDX_Control(data, IDC_STATIC_RES0 + i, m_stRes[i]);
}

void CDlgFarmListInside::SetItemParam(int index, const char* text) {
  if (!text) return;
  switch (index) {
    case kItemName: m_stName.SetWindowTextWithUTF8(text); break;
    case kItemRes0:
    case kItemRes1:
    case kItemRes2:
    case kItemRes3: m_stRes[index - kItemRes0].SetWindowText(text); break;
    case kItemQueue0: m_stQueue0.SetWindowTextWithUTF8(text); break;
    case kItemQueue1: m_stQueue1.SetWindowTextWithUTF8(text); break;
    default: break;
  }
}
