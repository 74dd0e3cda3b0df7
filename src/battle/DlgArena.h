#pragma once
// The older battle activities hall (dialog 146), which nothing opens: five
// entry names, the chosen entry's description, its detail and enter
// buttons, and an animated title that shows the chosen entry's frame.
#include <cstdint>
#include <memory>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MySprite.h"
#include "ui/MyUIControls.h"

class CDlgArena : public CMyDialog {
 public:
  enum {
    IDD = 146,
    IDC_BTN_CLOSE = 1001,
    IDC_STATIC_1002 = 1002,
    IDC_BTN_NAME1 = 1003,  // to 1007
    IDC_IMG_1008 = 1008,
    IDC_IMG_1009 = 1009,
    IDC_IMG_1010 = 1010,
    IDC_STATIC_DESC = 1011,
    IDC_BTN_DETAIL = 1012,
    IDC_BTN_ENTER = 1013,
    IDC_IMG_TITLE = 1014,
  };
  enum { kDlgTower = 295, kDlgChallenger = 147, kDlgCharge = 145, kDlgCropland = 237, kTitleStepMs = 30 };

  CDlgArena();
  ~CDlgArena() override;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnname1Click() { Choose(1); }
  void OnBtnname2Click() { Choose(2); }
  void OnBtnname3Click() { Choose(3); }
  void OnBtnname4Click() { Choose(4); }
  void OnBtnname5Click() { Choose(5); }
  void OnBtnEnterClick();
  void OnBtndetailClick();

  // Adds the time since the last step; past 30 ms of it the title shows
  // the chosen entry's frame (frame 0 with none) and the count restarts.
  void StepTitle();

  int Chosen() const { return m_nChosen; }
  CMySprite* TitleSprite() const { return m_title.get(); }

  CMyUIButton m_btnClose;
  CCtrlStatic m_st1002;
  CMyUIButton m_btnNames[5];
  CMyUIImage m_img1008;
  CMyUIImage m_img1009;
  CMyUIImage m_img1010;
  CCtrlStatic m_stDesc;
  CMyUIButton m_btnDetail;
  CMyUIButton m_btnEnter;
  CMyUIImage m_imgTitle;

 private:
  void Choose(int entry);
  void PopDialog(int entry);
  void ShowGroup(bool show);

  int m_nChosen = -1;
  std::unique_ptr<CMySprite> m_title;
  uint32_t m_nLastTick = 0;
  uint32_t m_nAccumMs = 0;
};
