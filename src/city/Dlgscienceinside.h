#pragma once
// One technology row of the technology list (dialog 226): icon, name,
// level, description, the next level's coin price or why it cannot be
// bought, and the upgrade button; a technology that offers soldier types
// opens the soldier type choice instead.
#include <json/json.h>

#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgscienceinside : public CMyDialog {
 public:
  enum {
    IDD = 226,
    IDC_IMG_BG = 1001,
    IDC_IMG_ICON = 1002,
    IDC_STATIC_NAME = 1003,
    IDC_STATIC_LEVEL = 1004,
    IDC_STATIC_DESC = 1006,
    IDC_STATIC_PRICE_CAPTION = 1007,
    IDC_IMG_PRICE = 1008,
    IDC_STATIC_PRICE = 1009,
    IDC_BTN_UPGRADE = 1010,
    IDC_STATIC_REASON = 1011,
  };
  // SetParam codes: 0 a technology id as the pointer value, 1 a pointer to
  // a technology record.
  enum { kCodeTech = 0, kCodeRecord = 1 };
  enum { kAtlasTech = 53, kSpriteSoldier = 8, kDlgChoice = 223, kOpUpgrade = 223 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  // Fills the row from one technology record.
  void newNetPackage(void* packet) override;

  void OnBtnuplevelbtnClick();

  int TechID() const { return m_iTechID; }
  bool ChoiceMode() const { return m_bChoice; }

  CMyUIImage m_imgBg, m_imgIcon, m_imgPrice;
  CCtrlStatic m_stName, m_stLevel, m_stDesc, m_stPriceCaption, m_stPrice, m_stReason;
  CMyUIButton m_btnUpgrade;

 private:
  void ShowIcon(int techId);

  int m_iTechID = -1;
  int m_iCoin = 0;
  bool m_bChoice = false;
  Json::Value m_soldierIDs;
};
