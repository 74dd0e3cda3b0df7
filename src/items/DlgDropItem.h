#pragma once
// Dropping items (dialog 320): the item's icon and a piece count, typed or
// stepped up and down with two buttons, from one piece to the pieces held;
// confirm asks the server to throw that many pieces away. The bag handles
// the result.
#include "items/BagItems.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgDropItem : public CMyDialog {
 public:
  enum {
    IDD = 320,
    IDC_IMG_BG = 1001,
    IDC_IMG_FRAME = 1002,
    IDC_IMG_ICON = 1003,
    IDC_STATIC_TITLE = 1004,
    IDC_STATIC_LABEL = 1005,
    IDC_BTN_DECREASE = 1006,
    IDC_IMG_COUNT = 1007,
    IDC_EDIT_COUNT = 1008,
    IDC_BTN_INCREASE = 1009,
    IDC_BTN_SURE = 1010,
    IDC_BTN_CANCEL = 1011,
  };
  // SetParam code: a pointer to the item's bag_items.
  enum { kCodeItem = 0 };

  int GetTemplateID() override { return IDD; }
  void SetParam(int code, void* data) override;
  bool OnInitDialog() override;
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void newNetPackage(void*) override {}

  void OnBtndecreaseClick();
  void OnBtnincreaseClick();
  void OnBtnsureClick();
  void OnBtncancelClick() { SetVisible(false); }

  int Count() const { return m_nCount; }
  const bag_items& Item() const { return m_item; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgFrame;
  CMyUIImage m_imgIcon;
  CCtrlStatic m_stTitle;
  CCtrlStatic m_stLabel;
  CMyUIButton m_btnDecrease;
  CMyUIImage m_imgCount;
  CCtrlEdit m_editCount;
  CMyUIButton m_btnIncrease;
  CMyUIButton m_btnSure;
  CMyUIButton m_btnCancel;

 private:
  const char* Int2Char(int value);
  // The count in its field, and the steps that stay within what can be
  // dropped.
  void ShowCount();
  void ShowSteps();
  void ReadTypedCount();
  // A typed count past either end is brought back at once.
  void OnCountTyped();
  // The pieces held, at least one.
  int MostPieces() const;

  bag_items m_item;
  int m_nCount = 1;
  char m_szNumber[16] = {};
  bool m_bShowing = false;  // the field is being set to the count
};
