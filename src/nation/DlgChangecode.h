#pragma once
// The codes dialog (dialog 233): the player's gold code, and two buttons
// that draw a new gold code or a new corps code. It asks for the codes the
// first time it is shown.
#include <json/json.h>

#include <string>

#include "ui/CtrlCheckBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgchangecode : public CMyDialog {
 public:
  enum {
    IDD = 233,
    IDC_IMG_BG = 1001,
    IDC_IMG_TITLE = 1002,
    IDC_IMG_PANEL = 1003,
    IDC_STATIC_TITLE = 1004,
    IDC_STATIC_GOLD_CODE = 1005,
    IDC_STATIC_LABEL1 = 1006,
    IDC_STATIC_LABEL2 = 1007,
    IDC_BTN_GOLD = 1008,
    IDC_BTN_CORPS = 1009,
    IDC_CHECK_FIRST = 1010,  // to 1015
    IDC_STATIC_NOTE_FIRST = 1016,  // to 1021
    IDC_BTN_COPY = 1022,
    IDC_BTN_SEND = 1023,
    IDC_BTN_USED = 1024,
  };
  enum { kOpCodes = 1847, kOpCodesReply = 1848, kOpDraw = 1849 };
  enum { kChecks = 6 };

  ~CDlgchangecode() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void DoShow(bool show) override;
  void newNetPackage(void* packet) override;

  bool IsLoaded() const { return m_bLoaded; }
  const std::string& CorpsCode() const { return m_strCorpsCode; }

  void OnBtnGoldClick() { Draw(1); }
  void OnBtnCorpsClick() { Draw(2); }
  // Kept by the layout; they do nothing.
  void OnBtnIdleClick() {}

  CMyUIImage m_imgDeco[3];
  CCtrlStatic m_stLabels[3];  // 1004, 1006, 1007
  CCtrlStatic m_stGoldCode;
  CMyUIButton m_btnGold;
  CMyUIButton m_btnCorps;
  CCtrlCheckBox m_chk[kChecks];
  CCtrlStatic m_stNotes[6];
  CMyUIButton m_btnCopy;
  CMyUIButton m_btnSend;
  CMyUIButton m_btnUsed;

 private:
  void Draw(int type);

  bool m_bLoaded = false;
  std::string m_strCorpsCode;  // read, shown nowhere
};
