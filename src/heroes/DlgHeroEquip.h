#pragma once
// The equipment page (dialog 175) of the hero screen: the five slots of the
// selected hero with the pieces worn, the hero's four attributes, a tooltip
// with a piece's details while the finger rests on its slot button, a
// marker over the touched slot, and an unequip button that takes the chosen
// slot's piece off after a confirmation (op 1503).
#include <json/json.h>

#include <map>
#include <memory>
#include <vector>

#include "core/MessageBoxDelegate.h"
#include "heroes/HeroTip.h"
#include "social/DlgChatTip.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class IAniObj;
class IImageObj;

// One worn piece by slot.
struct s_equip_setup {
  int id = -1;  // the worn item's id, the key of op 1503
  int pos = 0;
  int itemID = -1;
};

// The tooltip record of one worn piece.
struct s_equip_id : equip_tip_texts {
  int id = -1;
  int itemID = -1;
  int pos = 0;
};

class CDlgHeroEquip : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 175,
    IDC_IMG_BG = 1001,
    IDC_IMG_EQUIP1 = 1002,  // weapon
    IDC_IMG_EQUIP4 = 1003,  // ornament
    IDC_IMG_EQUIP2 = 1004,  // armour
    IDC_IMG_EQUIP3 = 1005,  // mount
    IDC_IMG_EQUIP5 = 1006,  // treasure
    IDC_IMG_DECOR_FIRST = 1007,  // 1007 to 1010: the attributes' pictures
    IDC_STATIC_FORCE = 1011,  // 1012, 1014, 1016, 1018: hidden
    IDC_STATIC_INTELLIGENCE = 1013,
    IDC_STATIC_GOVERN = 1015,
    IDC_STATIC_POLITICS = 1017,
    IDC_BTN_OFFLOAD = 1019,
    IDC_BTN_WEAPON = 1020,
    IDC_BTN_ORNAMENT = 1021,
    IDC_BTN_ARMOR = 1022,
    IDC_BTN_RIDE = 1023,
    IDC_BTN_TREASURE = 1024,
  };
  enum { kSlots = 5, kOpUnequip = 1503 };
  static constexpr const char* kMarkerAniFile = "./ani/ui.ani";
  static constexpr const char* kMarkerSection = "hero_equipchoosebtn";

  CDlgHeroEquip();
  ~CDlgHeroEquip() override;

  int GetTemplateID() override { return IDD; }
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  bool WndProc(unsigned message, unsigned wParam, long lParam) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void*) override {}
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  // Hides and clears the tooltip when it is shown.
  void HideTip();

  void OnImgEquip1Click() { m_nChosenSlot = 1; }
  void OnImgEquip2Click() { m_nChosenSlot = 2; }
  void OnImgEquip3Click() { m_nChosenSlot = 3; }
  void OnImgEquip4Click() { m_nChosenSlot = 4; }
  void OnImgEquip5Click() { m_nChosenSlot = 5; }
  void OnBtnWeaponChooseClick() { m_nChosenSlot = 1; }
  void OnBtnArmorChooseClick() { m_nChosenSlot = 2; }
  void OnBtnRideChooseClick() { m_nChosenSlot = 3; }
  void OnBtnOrnamentChooseClick() { m_nChosenSlot = 4; }
  void OnBtnTreasureChooseClick() { m_nChosenSlot = 5; }
  void OnBtnoffloadClick();

  int GetHeroId() const { return m_nHeroId; }
  int GetChosenSlot() const { return m_nChosenSlot; }
  const std::map<int, s_equip_setup>& GetWorn() const { return m_worn; }
  // The slot picture and slot button of slot 1 to 5.
  CMyUIImage& SlotPicture(int slot);
  CMyUIButton& SlotButton(int slot);
  CMyUIImage* Marker() { return m_pMarker.get(); }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgEquip[kSlots];  // by control id 1002 to 1006
  CMyUIImage m_imgDecor[4];
  CCtrlStatic m_stHidden[4];
  CCtrlStatic m_stForce;
  CCtrlStatic m_stIntelligence;
  CCtrlStatic m_stGovern;
  CCtrlStatic m_stPolitics;
  CMyUIButton m_btnOffload;
  CMyUIButton m_btnSlot[kSlots];  // by control id 1020 to 1024
  CDlgChatTip m_tip;

 private:
  void DrawHeroEquip(int row);
  void DrawHeroDetail(int row);
  // The slot a slot button stands for; 0 for another window.
  int SlotOfButton(const CWndObject* wnd) const;
  void ShowTipOf(int slot);
  void PopupRemoveDlg(int slot);

  int m_nSelRow = 0;
  Json::Value m_json402;
  int m_nUnequipBox = -1;
  int m_nHeroId = -1;
  int m_nChosenSlot = 1;
  std::map<int, s_equip_setup> m_worn;
  std::vector<CMyUIButton*> m_slotButtons;
  std::map<int, s_equip_id> m_tipRecords;  // by "itemID"
  std::unique_ptr<IAniObj> m_pMarkerAni;
  std::unique_ptr<IImageObj> m_pMarkerImage;
  std::unique_ptr<CMyUIImage> m_pMarker;
  CTipHideTimer m_tipTimer;
};
