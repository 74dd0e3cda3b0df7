#pragma once
// Strengthening one piece of equipment (dialog 329), opened from the hero
// screen with the piece's id: the piece's strengthening data (op 1509 ->
// 1510) shows its name with its strength in its quality colour, its icon,
// its base effects and effects, the materials needed and owned and the
// luck items owned; the strengthen button sends op 1505 with or without a
// luck item, and every result asks for the data again.
#include <json/json.h>

#include "ui/CtrlButton.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgEquipIntensify : public CMyDialog {
 public:
  enum {
    IDD = 329,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_BTN_CLOSE = 1003,
    IDC_IMG_ICON_FRAME = 1004,
    IDC_STATIC_LABEL_NEED = 1005,
    IDC_STATIC_LABEL_LUCKY = 1007,
    IDC_IMG_ICON = 1008,
    IDC_STATIC_NAME = 1009,
    IDC_EDIT_TEXT = 1010,
    IDC_STATIC_LABEL_USE = 1011,
    IDC_STATIC_NEED = 1013,
    IDC_STATIC_OWNED = 1014,
    IDC_STATIC_LUCKY = 1015,
    IDC_CHECK_LUCKY = 1016,
    IDC_BTN_INTENSIFY = 1017,
  };
  enum { kCodeItem = 1, kCodeReload = 1509 };
  enum { kOpData = 1509, kOpDataReply = 1510, kOpIntensify = 1505, kSpriteEquip = 5 };
  static constexpr unsigned kWhite = 0xFFFFFF;
  static constexpr unsigned kGreen = 0x00FF00;
  static constexpr unsigned kYellow = 0xFFFF00;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  // Shows a 1510 reply; false when it shows no item.
  bool ParseJson1510(const Json::Value& reply);
  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnIntensifyClick();

  int GetItemId() const { return m_nId; }
  int GetMaterialNeed() const { return m_nMaterialNeed; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgIconFrame;
  CCtrlStatic m_stLabelNeed;
  CCtrlStatic m_stLabelLucky;
  CCtrlStatic m_stLabelUse;
  CMyUIImage m_imgIcon;
  CCtrlStatic m_stName;
  CCtrlEdit m_editText;
  CCtrlStatic m_stNeed;
  CCtrlStatic m_stOwned;
  CCtrlStatic m_stLucky;
  CCtrlCheckBox m_chkLucky;
  CMyUIButton m_btnIntensify;

 private:
  void Append(const std::string& utf8, unsigned colour);

  int m_nId = 0;
  int m_nItemID = 0;
  int m_nMaterialNeed = 0;
  int m_nMaterialNum = 0;
  int m_nLuckyNum = 0;
};
