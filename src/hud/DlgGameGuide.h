#pragma once
// A passive guide box (dialog 331): a portrait from the hero and player
// portrait atlas and two texts, set through SetParam 0, 1 and 2.
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgGameGuide : public CMyDialog {
 public:
  enum {
    IDD = 331,
    IDC_IMG_PICTURE = 1001,
    IDC_ST_TEXT1 = 1002,
    IDC_ST_TEXT2 = 1003,
    IDC_IMG_DECOR = 1004,
  };
  enum { PARAM_PICTURE = 0, PARAM_TEXT1 = 1, PARAM_TEXT2 = 2 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  // 0: the picture shows the portrait frame the pointer carries (nothing
  // changes when the atlas has none); 1 and 2: the texts, UTF-8.
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}

  CMyUIImage m_imgPicture;
  CCtrlStatic m_stText1;
  CCtrlStatic m_stText2;
  CMyUIImage m_imgDecor;
};
