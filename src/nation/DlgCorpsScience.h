#pragma once
// The corps science page (dialog 255), the corps window's last tab: the
// corps resource pool, a contribution of one of three kinds to it, and one
// row per corps science, from which resources are allotted.
#include <json/json.h>

#include "ui/CtrlCheckBox.h"
#include "ui/CtrlList.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCorpsScience : public CMyDialog {
 public:
  enum {
    IDD = 255,
    IDC_IMG_BG = 1001,
    IDC_IMG_POOL = 1002,
    IDC_IMG_KINDS = 1003,
    IDC_STATIC_POOL_LABEL = 1004,
    IDC_STATIC_KINDS_LABEL = 1005,
    IDC_STATIC_KIND_NOTE = 1006,
    IDC_IMG_DECO1 = 1007,
    IDC_IMG_DECO2 = 1008,
    IDC_STATIC_POOL = 1009,
    IDC_STATIC_LABEL1 = 1010,
    IDC_IMG_DECO3 = 1011,
    IDC_STATIC_LABEL2 = 1012,
    IDC_CHECK_KIND1 = 1013,
    IDC_CHECK_KIND2 = 1014,
    IDC_CHECK_KIND3 = 1015,
    IDC_IMG_DECO4 = 1016,
    IDC_IMG_DECO5 = 1017,
    IDC_IMG_DECO6 = 1018,
    IDC_STATIC_KIND1 = 1019,
    IDC_STATIC_KIND2 = 1020,
    IDC_STATIC_KIND3 = 1021,
    IDC_BTN_CONTRIBUTE = 1022,
    IDC_LIST = 1023,
  };
  enum { kOpScience = 1867, kOpScienceReply = 1868, kOpAllot = 1869, kOpContribute = 1871 };
  static constexpr int kTextDone = 53041801;

  ~CDlgCorpsScience() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void DoShow(bool show) override;
  // 233 with a null pointer: forget and hide; fetch afresh when next shown.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  // The ticked contribution kind, 1 to 3 (0 when none is).
  int Kind() const;
  bool IsLoaded() const { return m_bLoaded; }

  void OnKind1Click() { Tick(0); }
  void OnKind2Click() { Tick(1); }
  void OnKind3Click() { Tick(2); }
  void OnBtnContributeClick();

  CMyUIImage m_imgBg;
  CMyUIImage m_imgDeco[8];  // 1002, 1003, 1007, 1008, 1011, 1016-1018
  CCtrlStatic m_stLabels[8];  // 1004-1006, 1010, 1012, 1019-1021
  CCtrlStatic m_stPool;
  CCtrlCheckBox m_chkKinds[3];
  CMyUIButton m_btnContribute;
  CCtrlList m_list;

 private:
  void Tick(int index);
  void OnScience(const Json::Value& reply);

  bool m_bLoaded = false;
};
