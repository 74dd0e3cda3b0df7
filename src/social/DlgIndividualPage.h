#pragma once
// The profile page of the own information window (dialog 198): head image,
// name, nation, rights, nobility, offices, corps and the player's values,
// three status icons, the defections left, and buttons to the levy tab, to
// publish a link to the own player into the chat, and to the nobility
// dialog. Every value shows "--" until its reply arrives; a player
// information reply counts only when it is about the own player, since
// another player's window asks the same request.
#include <json/json.h>

#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgIndividualPage : public CMyDialog {
 public:
  enum {
    IDD = 198,
    IDC_IMG_BG = 1001,
    IDC_IMG_DECO1 = 1002,
    IDC_IMG_HEAD = 1003,
    IDC_IMG_DECO2 = 1004,
    IDC_STATIC_NAME = 1005,
    IDC_IMG_STATUS1 = 1006,
    IDC_IMG_STATUS2 = 1007,
    IDC_IMG_STATUS3 = 1008,
    IDC_IMG_DECO3 = 1009,
    IDC_STATIC_LABEL1 = 1010,
    IDC_STATIC_NATION = 1011,
    IDC_STATIC_LABEL2 = 1012,
    IDC_BTN_NOBILITY = 1013,
    IDC_STATIC_NOBILITY_NOTE = 1014,
    IDC_STATIC_DROIT = 1016,
    IDC_STATIC_OFFICIAL = 1018,
    IDC_STATIC_CORPS = 1020,
    IDC_STATIC_CORPS_POST = 1022,
    IDC_STATIC_CORPS_RES = 1024,
    IDC_STATIC_TRIBUTE = 1026,
    IDC_STATIC_PRESTIGE = 1028,
    IDC_STATIC_DEVELOP = 1030,
    IDC_STATIC_MARTIAL = 1032,
    IDC_STATIC_BUILD = 1034,
    IDC_STATIC_PRESTIGE_LV = 1036,
    IDC_STATIC_DEFECTIONS = 1038,
    IDC_BTN_SALARY = 1039,
    IDC_BTN_PUBLISH = 1040,
    IDC_BTN_RAISE = 1041,
  };
  // Labels from the layout: 1015 to 1037, odd ids.
  enum { kLabelFirst = 1015, kLabels = 12 };
  // SetParam: a reply handed in as if it had been received.
  static constexpr int kCodeReply = 101;
  static constexpr int kDlgHost = 113;
  static constexpr int kDlgNobility = 202;
  static constexpr int kHeadAtlas = 7;
  static constexpr int kTextNobilityName = 57000019;  // + nobility
  static constexpr int kTextDefectionsLeft = 57040028;
  static constexpr int kOpStatus = 2403;
  static constexpr int kOpDefections = 217;

  ~CDlgIndividualPage() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnNobilityClick() {}
  void OnBtnSalaryClick();
  void OnBtnPublishClick();
  void OnBtnRaiseClick();

  CMyUIImage m_imgBg;
  CMyUIImage m_imgDeco1;
  CMyUIImage m_imgHead;
  CMyUIImage m_imgDeco2;
  CCtrlStatic m_stName;
  CMyUIImage m_imgStatus[3];
  CMyUIImage m_imgDeco3;
  CCtrlStatic m_stLabel1;
  CCtrlStatic m_stNation;
  CCtrlStatic m_stLabel2;
  CMyUIButton m_btnNobility;
  CCtrlStatic m_stNobilityNote;
  CCtrlStatic m_stDroit;
  CCtrlStatic m_stOfficial;
  CCtrlStatic m_stCorps;
  CCtrlStatic m_stCorpsPost;
  CCtrlStatic m_stCorpsRes;
  CCtrlStatic m_stTribute;
  CCtrlStatic m_stPrestige;
  CCtrlStatic m_stDevelop;
  CCtrlStatic m_stMartial;
  CCtrlStatic m_stBuild;
  CCtrlStatic m_stPrestigeLv;
  CCtrlStatic m_stDefections;
  CCtrlStatic m_stLabels[kLabels];
  CMyUIButton m_btnSalary;
  CMyUIButton m_btnPublish;
  CMyUIButton m_btnRaise;

 private:
  void OnOwnRecord(const Json::Value& reply);
  void OnPlayerInfo(const Json::Value& reply);
  void ShowNobility(int nobility);
  void ShowHead(int icon);

  int m_hNobility = -1;
};
