#pragma once
// An earlier window of the tower challenge (dialog 148): one level of the
// tower at a time, the level's layers up to the current one in a combo
// box, the chosen layer's description, the challenge count and the next
// challenge time; it challenges the chosen layer and opens the war
// records. Nothing in the game opens it.
#include <json/json.h>

#include <memory>

#include "core/ImageObj.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlComboBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgTheOne : public CMyDialog {
 public:
  enum {
    IDD = 148,
    IDC_BTN_CLOSE = 1001,
    IDC_ST_1002 = 1002,
    IDC_ST_1003 = 1003,
    IDC_ST_COUNT = 1004,
    IDC_ST_1005 = 1005,
    IDC_COMBO_LAYERS = 1006,
    IDC_ST_1007 = 1007,
    IDC_ST_DESC = 1008,
    IDC_BTN_CHALLENGE = 1009,
    IDC_BTN_RECORD = 1010,
    IDC_BTN_ARMY = 1011,
    IDC_IMG_1012 = 1012,  // to 1015
    IDC_IMG_BG = 1016,
    IDC_BTN_LEFT = 1017,
    IDC_BTN_RIGHT = 1018,
    IDC_ST_NEXT_LABEL = 1019,
    IDC_ST_NEXT_TIME = 1020,
    IDC_ST_LEVEL = 1021,
    IDC_IMG_1022 = 1022,
    IDC_IMG_1023 = 1023,
    IDC_BTN_HELP = 1024,
  };
  enum { kOpInfo = 1007, kOpInfoReply = 1008, kOpChallenge = 1019, kOpChallengeReply = 1020, kOpBattle = 1001,
         kOpResult = 104 };
  enum { kDlgWarRecords = 244 };
  enum { kLastPage = 9 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void newNetPackage(void* packet) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnchallengeClick();
  void OnBtnrecordClick();
  void OnBtnArmyClick() {}
  void OnBtnleftClick();
  void OnBtnrightClick();
  void OnBtnhelpClick() {}

  int GetPage() const { return m_nPage; }
  // The combo box's chosen row, -1 when none.
  int ChosenRow() const;

  CMyUIButton m_btnClose;
  CCtrlStatic m_st1002;
  CCtrlStatic m_st1003;
  CCtrlStatic m_stCount;
  CCtrlStatic m_st1005;
  CCtrlComboBox m_comboLayers;
  CCtrlStatic m_st1007;
  CCtrlStatic m_stDesc;
  CMyUIButton m_btnChallenge;
  CMyUIButton m_btnRecord;
  CMyUIButton m_btnArmy;
  CMyUIImage m_images[4];  // 1012 to 1015
  CMyUIImage m_imgBg;
  CMyUIButton m_btnLeft;
  CMyUIButton m_btnRight;
  CCtrlStatic m_stNextLabel;
  CCtrlStatic m_stNextTime;
  CCtrlStatic m_stLevel;
  CMyUIImage m_img1022;
  CMyUIImage m_img1023;
  CMyUIButton m_btnHelp;

 private:
  void OnInfo(const Json::Value& reply);
  void OnChallengeAccepted(const Json::Value& reply);
  void UpdateData();

  Json::Value m_info;  // the last tower info reply; read only through const access
  int m_nPage = 0;
  std::unique_ptr<IAniObj> m_pBgAni;
  std::unique_ptr<IImageObj> m_pBgImage;
};
