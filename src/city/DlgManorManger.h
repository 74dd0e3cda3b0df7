#pragma once
// The manor management box (dialog 183), opened from the manor panel:
// renaming the manor (the rename box, dialog 350) and giving it up (op 709),
// which returns to the world map.
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgManorManger : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 183,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_RENAME = 1009,
    IDC_BTN_GIVEUP = 1010,
  };
  enum { kCodeManor = 0, kCodeCity = 1, kDlgRename = 350 };
  enum { kOpGiveUp = 709, kOpWorld = 301, kOpManors = 701 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 0: the manor id, 1: the city id, each as the pointer value.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtncloseClick();
  void OnBtnchangenameClick();
  void OnBtngiveupClick();

  int ManorID() const { return m_iManorID; }
  int CityID() const { return m_iCityID; }

  CMyUIImage m_imgDeco[4];     // 1001, 1002, 1005, 1006
  CCtrlStatic m_stCaption[3];  // 1003, 1007, 1008
  CMyUIButton m_btnClose, m_btnRename, m_btnGiveUp;

 private:
  int m_iManorID = 0;
  int m_iCityID = 0;
  int m_iQuestion = 0;
};
