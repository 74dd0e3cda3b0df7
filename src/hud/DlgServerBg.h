#pragma once
// The server screen's frame (dialog 258): two tabs that both show the
// server list 259, which this frame holds as its child.
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgServerBg : public CMyDialog {
 public:
  enum {
    IDD = 258,
    IDC_BTN_RECENTLY = 1001,
    IDC_BTN_ALL = 1002,
    IDC_IMG = 1003,
  };
  static constexpr int kSlideMs = 1000;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  // 1111 turns the slide off; 1112 hides at once and turns it on again.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override { CMyDialog::newNetPackage(packet); }

  virtual void OnCloseWindow();
  void ShowTabDialog(int handle);

  void OnBtnRecentlyClick() { ShowTabDialog(m_nInsideHandle); }
  void OnBtnAllClick() { ShowTabDialog(m_nInsideHandle); }

  int GetInsideHandle() const { return m_nInsideHandle; }

  CMyUIButton m_btnRecently;
  CMyUIButton m_btnAll;
  CMyUIImage m_img;

 private:
  int m_nInsideHandle = 0;
};

// The slide codes the login scene passes to 258 and 260.
enum { kCodeSlideOff = 1111, kCodeHideSlideOn = 1112 };
