#pragma once
// The construction chooser (dialog 108): the twelve building kinds that can
// stand on an empty manor tile, each a picture with a check box. The kind
// that suits the tile's landform is chosen and marked at once; the build
// button follows the server's buildable kinds (op 809, answered by 810);
// building sends op 803 and hands the tile to the building panel.
#include <json/json.h>

#include <string>
#include <vector>

#include "ui/CtrlCheckBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMapFarmObj;
class CMySprite;

// One kind of the buildable kinds reply, as read; nothing reads it further.
struct house_build_info {
  bool canBuild = false;
  float effect = 0;
  std::vector<int> prehouses;
  std::string reason;
  int type = 0;
  int cost[4] = {0, 0, 0, 0};
  float seconds = 0;
};

class CDlgConstruct : public CMyDialog {
 public:
  enum { IDD = 108 };
  enum { kKinds = 12, kFirstKind = 2, kLastKind = 13 };
  enum {
    IDC_BTN_CLOSE = 1001,
    IDC_TITLE = 1002,
    IDC_IMG_KIND_FIRST = 1004,   // kinds 2 to 8
    IDC_IMG_KIND_SECOND = 1012,  // kinds 9 to 13
    IDC_IMG_BG = 1017,
    IDC_HINT = 1019,
    IDC_NAME_FIRST = 1020,  // 1020 to 1031: the kinds' names
    IDC_FOOT = 1032,
    IDC_IMG_FRAME_FIRST = 1046,  // 1046 to 1057
    IDC_BTN_BUILD = 1058,
    IDC_CHK_FIRST = 1059,  // 1059 to 1070
  };
  enum { kCodeManor = 0, kCodeSlot = 1, kCodeLandform = 2, kCodeMap = 999 };
  enum { kSpriteMarker = 9, kMarkerFrame = 2, kSlideMs = 600 };

  CDlgConstruct() = default;
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  // Keeps the buildable kinds reply (op 810), shown or not.
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnStartBuildClick();
  // Choosing kind n + 1 (n from 1 to 12), as its check box does.
  void Choose(int n);
  void OnBtnChooseBG1Click() { Choose(1); }
  void OnBtnChooseBG2Click() { Choose(2); }
  void OnBtnChooseBG3Click() { Choose(3); }
  void OnBtnChooseBG4Click() { Choose(4); }
  void OnBtnChooseBG5Click() { Choose(5); }
  void OnBtnChooseBG6Click() { Choose(6); }
  void OnBtnChooseBG7Click() { Choose(7); }
  void OnBtnChooseBG8Click() { Choose(8); }
  void OnBtnChooseBG9Click() { Choose(9); }
  void OnBtnChooseBG10Click() { Choose(10); }
  void OnBtnChooseBG11Click() { Choose(11); }
  void OnBtnChooseBG12Click() { Choose(12); }

  int ManorID() const { return m_iManorID; }
  int SlotID() const { return m_iSlotID; }
  int Landform() const { return m_iLandform; }
  int ChosenKind() const { return m_iChosen; }
  int LastBuildChoice() const { return m_iLastBuild; }
  const std::vector<house_build_info>& Houses() const { return m_houses; }
  // The kind whose picture carries the marker, 0 for none.
  int MarkedKind() const;

  CMyUIButton m_btnClose, m_btnBuild;
  CCtrlStatic m_stTitle, m_stHint, m_stFoot;
  CMyUIImage m_imgBg;
  CMyUIImageEx m_imgKind[kKinds];
  CCtrlStatic m_stName[kKinds];
  CMyUIImage m_imgFrame[kKinds];
  CCtrlCheckBox m_chk[kKinds];

 private:
  void Preselect(int landform);
  void ClearMarkers();

  int m_iManorID = -1;
  int m_iSlotID = -1;
  int m_iLandform = -1;
  int m_iChosen = -1;
  int m_iLastBuild = -1;
  CMapFarmObj* m_pMap = nullptr;  // the manor scene's, not owned
  Json::Value m_last810;
  std::vector<house_build_info> m_houses;
  CMySprite* m_pMarker = nullptr;  // sprite 9 of the registry, not owned
};
