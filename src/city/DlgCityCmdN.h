#pragma once
// The city command menu (dialog 212) over the world map: enter the selected
// city (its manor or the city, the battlefield of a city at war or of no
// nation), march there, publish it in the chat, keep it as a favourite
// (op 303) and, for a king, open its page of nation strategy.
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgCityCmdN : public CMyDialog {
 public:
  enum { IDD = 212 };
  enum {
    IDC_BTN_ENTER = 1001,
    IDC_BTN_GOHERE = 1002,
    IDC_BTN_ISSUANCE = 1003,
    IDC_BTN_FAVI = 1004,
    IDC_BTN_STRATAGEM = 1005,
  };
  enum { kOpFavourite = 303, kDlgMarch = 190, kDlgNation = 263, kDlgMiniMap = 151, kDlgTop = 155 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override {
    (void)code;
    (void)data;
  }
  void SetShow(bool show) override;
  void newNetPackage(void* packet) override;

  void OnBtnenterClick();
  void OnBtngohereClick();
  void OnBtnissuanceClick();
  void OnBtnfaviClick();
  void OnBtnstratagemClick();

  CMyUIButton m_btnEnter, m_btnGohere, m_btnIssuance, m_btnFavi, m_btnStratagem;

 private:
  void ShowKingButton();
  void RefuseEnter(int cityId, const char* why);

  int m_hMarch = -1;
};
