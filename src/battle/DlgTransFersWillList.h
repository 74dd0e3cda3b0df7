/*
 * Declares a page that only holds its controls: it binds no clicks and ignores packets.
 */
#pragma once
// The battlefield troop panel's list page (dialog 325): laid out only.
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgTransFersWillList : public CMyDialog {
 public:
  enum { IDD = 325, IDC_IMG_BG = 1001, IDC_ST_1002 = 1002, IDC_ST_1003 = 1003, IDC_ST_1004 = 1004,
         IDC_ST_1005 = 1005, IDC_LIST_1006 = 1006 };
  // Must match the run of ids 1002 to 1005, since the loading loop counts through it.
  enum { kStatics = 4 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void newNetPackage(void*) override {}

  CMyUIImage m_imgBg;
  CCtrlStatic m_statics[kStatics];  // 1002 to 1005
  CCtrlList m_list;
};
