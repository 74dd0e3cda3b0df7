#pragma once
// Another hero's information (dialog 262): the full record of any hero, the
// player's own or another player's, asked by its id (op 403, reply 404):
// portrait, name, level, potential, the four attributes with their growth,
// the troop, three buff icons, five equipment slots and a strip of
// formations, skills and stunts. Touching an icon shows its tooltip until
// the finger lifts; a button publishes a link to the hero into the chat.
#include <json/json.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "social/DlgChatTip.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgHeroSkillInside;

class CDlgOtherHeroInfo : public CMyDialog {
 public:
  enum {
    IDD = 262,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_PORTRAIT_FRAME = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_STATIC_NAME = 1011,
    IDC_STATIC_LEVEL = 1012,
    IDC_STATIC_CITY_LABEL = 1013,
    IDC_STATIC_CITY = 1014,
    IDC_STATIC_MORALE_LABEL = 1015,
    IDC_STATIC_MORALE = 1016,
    IDC_BTN_ISSUANCE = 1017,
    IDC_IMG_PORTRAIT = 1019,
    IDC_STATIC_POTENTIAL_LABEL = 1020,
    IDC_STATIC_POTENTIAL = 1021,
    IDC_STATIC_ATTR_LABEL_FIRST = 1022,  // 1022 to 1025
    IDC_STATIC_FORCE = 1032,             // 1032 to 1035: force, govern, intelligence, politics
    IDC_STATIC_FORCE_STEP = 1036,        // 1036 to 1039: their steps
    IDC_IMG_FORMATION = 1041,
    IDC_IMG_SOLDIER = 1043,
    IDC_STATIC_FORMATION = 1044,
    IDC_STATIC_SOLDIER = 1045,
    IDC_STATIC_SOLDIERS = 1046,
    IDC_STATIC_ROUNDS_LABEL = 1048,
    IDC_STATIC_ROUNDS = 1049,
    IDC_STATIC_LOAD_LABEL = 1050,
    IDC_STATIC_LOAD = 1051,
    IDC_STATIC_ATTACK_LABEL = 1052,
    IDC_STATIC_ATTACK = 1053,
    IDC_STATIC_DEFEND_LABEL = 1054,
    IDC_STATIC_DEFEND = 1055,
    IDC_IMG_EQUIP_1 = 1056,
    IDC_IMG_EQUIP_4 = 1057,
    IDC_IMG_EQUIP_2 = 1058,
    IDC_IMG_EQUIP_3 = 1059,
    IDC_IMG_EQUIP_5 = 1060,
    IDC_IMG_BUFF_FIRST = 1061,  // 1061 to 1063
    IDC_IMG_EQUIP_BG_FIRST = 1064,  // 1064 to 1066: behind the equipment, the buffs and the troop
  };
  enum { kCodeShowHero = 233 };
  enum { kOpHeroDetail = 403, kOpHeroDetailReply = 404 };
  enum { kDlgStrip = 266, kDlgChat = 104, kChatCodePublish = 233 };
  // Tooltip kinds; the kind is also the sprite of the tooltip's picture.
  enum { kTipSkill = 6, kTipFormation = 7, kTipSoldier = 8, kTipStunt = 11 };
  enum { kSlots = 5, kBuffs = 3, kLabels = 4, kFormationCount = 12 };
  static constexpr unsigned kTitleColour = 0xFFFF00;
  static constexpr unsigned kBodyColour = 0xFFFFFF;
  static constexpr unsigned kBreakColour = 0xD2C2B2;

  CDlgOtherHeroInfo();

  int GetTemplateID() override { return IDD; }
  void RefWndPro(int event, CWndObject* source, const K5_POS& pt, const void* data) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnCloseClick();
  void OnBtnIssuanceClick();
  void HideTip();
  // Hides the icons and empties the texts of the last hero.
  void Reset();

  int GetHeroId() const { return m_nHeroId; }
  const std::string& GetHeroName() const { return m_strName; }
  // The icon strip, null before the first reply.
  CDlgHeroSkillInside* Strip() const;
  // The kind and the index in the reply of an icon's window; false for a
  // window that is no icon of the last reply.
  bool IconOf(const CWndObject& wnd, std::string& kind, int& index) const;
  // The formation table: the key group of a formation id's name.
  const std::vector<int>& FormationTable() const { return m_vecFormation; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgPortraitFrame;
  CMyUIButton m_btnClose;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLevel;
  CCtrlStatic m_stCityLabel;
  CCtrlStatic m_stCity;
  CCtrlStatic m_stMoraleLabel;
  CCtrlStatic m_stMorale;
  CMyUIButton m_btnIssuance;
  CMyUIImage m_imgPortrait;
  CCtrlStatic m_stPotentialLabel;
  CCtrlStatic m_stPotential;
  CCtrlStatic m_stAttrLabel[kLabels];
  CCtrlStatic m_stAttr[kLabels];
  CCtrlStatic m_stStep[kLabels];
  CMyUIImage m_imgFormation;
  CMyUIImage m_imgSoldier;
  CCtrlStatic m_stFormation;
  CCtrlStatic m_stSoldier;
  CCtrlStatic m_stSoldiers;
  CCtrlStatic m_stRoundsLabel;
  CCtrlStatic m_stRounds;
  CCtrlStatic m_stLoadLabel;
  CCtrlStatic m_stLoad;
  CCtrlStatic m_stAttackLabel;
  CCtrlStatic m_stAttack;
  CCtrlStatic m_stDefendLabel;
  CCtrlStatic m_stDefend;
  CMyUIImage m_imgEquip[kSlots];  // by "pos" 1 to 5
  CMyUIImage m_imgBuff[kBuffs];
  CMyUIImage m_imgPlate[3];
  CDlgChatTip m_tip;

 private:
  void InitFormationVec();
  void Draw404(const Json::Value& hero);
  void DrawStrip(const Json::Value& hero);
  void ShowCommonTip(int kind, int id);
  void ShowEqu(const Json::Value& equipment);
  void ShowTipInFront();

  Json::Value m_json404;
  std::string m_strName;
  int m_nHeroId = 0;
  int m_nFormationId = 0;
  int m_nSoldierId = 0;
  std::map<int, std::pair<std::string, int>> m_iconMap;  // window handle -> (kind, index)
  std::vector<int> m_vecFormation;
  int m_hStrip = -1;
};
