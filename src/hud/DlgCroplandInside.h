#pragma once
// One manor row of the holdings list (dialog 368): the manor's name, city
// picture, four resource amounts and two queue states, and a button that
// enters the manor.
#include <memory>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMySprite;

class CDlgCroplandInside : public CMyDialog {
 public:
  enum {
    IDD = 368,
    IDC_IMG_FRAME = 1001,
    IDC_IMG_CITY = 1002,
    IDC_STATIC_NAME = 1003,
    IDC_STATIC_QUEUE0_LABEL = 1004,
    IDC_STATIC_QUEUE0 = 1005,
    IDC_STATIC_QUEUE1_LABEL = 1006,
    IDC_STATIC_QUEUE1 = 1007,
    IDC_STATIC_RES0_LABEL = 1008,
    IDC_STATIC_RES0 = 1009,
    IDC_STATIC_RES1_LABEL = 1010,
    IDC_STATIC_RES1 = 1011,
    IDC_STATIC_RES2_LABEL = 1012,
    IDC_STATIC_RES2 = 1013,
    IDC_STATIC_RES3_LABEL = 1014,
    IDC_STATIC_RES3 = 1015,
    IDC_BTN_ENTER = 1016,
  };
  // The texts a row is filled with, in SetItemParam's index order.
  enum { kItemName, kItemRes0, kItemRes1, kItemRes2, kItemRes3, kItemQueue0, kItemQueue1, kItemCount };

  CDlgCroplandInside();
  ~CDlgCroplandInside() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void newNetPackage(void* packet) override { CMyDialog::newNetPackage(packet); }

  // Sets the text of one index; other indices do nothing.
  void SetItemParam(int index, const char* text);
  // Keeps the manor's city and shows the picture of its city type; an
  // unknown city or type leaves the picture empty.
  void SetCityID(int cityId);
  int GetCityID() const { return m_nCityID; }

  // Enters the manor through the holdings list.
  void OnBtnEnterBtnClick();

  CMyUIImage m_imgFrame;
  CMyUIImage m_imgCity;
  CCtrlStatic m_stName;
  CCtrlStatic m_stQueue0Label;
  CCtrlStatic m_stQueue0;
  CCtrlStatic m_stQueue1Label;
  CCtrlStatic m_stQueue1;
  CCtrlStatic m_stResLabel[4];
  CCtrlStatic m_stRes[4];
  CMyUIButton m_btnEnter;

 private:
  int m_nCityID = -1;
  std::unique_ptr<CMySprite> m_pCitySprite;
};
