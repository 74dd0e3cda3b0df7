#pragma once
// The chat view's expand button (dialog 154): it alone decides whether the
// chat view shows, and the chat view asks it through IShowChatView.
#include "social/DlgChatView.h"
#include "ui/CtrlButton.h"
#include "ui/MyDialog.h"

class CDlgChatViewPop : public CMyDialog, public IShowChatView {
 public:
  enum { IDD = 154, IDC_BTN_EXPAND = 1001 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  void Destroy() override;

  bool GetChatViewStatus() override { return m_bExpanded; }
  void OnBtnexpandClick();

  CCtrlButton m_btnExpand;

 private:
  int m_hChatView = -1;
  int m_hSecond = -1;
  bool m_bExpanded = false;
  bool m_bPendingExpand = true;
};
