/*
 * Declares the page together with the state behind its point assignment. Three sets of the same
 * four attributes work together: the values on show, the values as loaded, and the points added
 * since. The add handlers pass references into the first and last set to one shared method, so
 * both change in step. The loaded set is only copied back on a reset, and the added set is what
 * gets sent.
 */
#pragma once
// The attributes page (dialog 174) of the hero screen: portrait, name,
// level, experience, power, energy, the four attributes with their steps,
// the unassigned points with four add buttons (assigned here first, sent
// together with op 413), three buff icons, and buttons to rename, dismiss
// (op 429 after a confirmation), publish the hero into the chat and open
// the item chooser for two kinds of hero items.
#include <json/json.h>

#include <string>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CMySprite;

// Points of the four attributes, in the order op 413 sends them.
struct s_hero_addpoint {
  int force = 0;
  int govern = 0;
  int intelligence = 0;
  int politics = 0;
};

// The page is also the delegate of its own dismissal question, so it must still exist when the box
// answers.
class CDlgHeroDetail : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 174,
    IDC_IMG_BG = 1001,
    IDC_STATIC_NAME = 1002,
    IDC_BTN_RENAME = 1003,
    IDC_BTN_FIRE = 1004,
    IDC_STATIC_LEVEL_LABEL = 1005,
    IDC_IMG_PORTRAIT_FRAME = 1006,
    IDC_IMG_PORTRAIT = 1007,
    IDC_STATIC_EXP_LABEL = 1008,
    IDC_STATIC_LEVEL = 1009,
    IDC_STATIC_POWER_LABEL = 1010,
    IDC_STATIC_EXP = 1011,
    IDC_STATIC_ENERGY_LABEL = 1012,
    IDC_STATIC_POWER = 1013,
    IDC_STATIC_BUFF_LABEL = 1014,
    IDC_STATIC_ENERGY = 1015,
    IDC_BTN_SEND = 1016,
    IDC_BTN_ITEMS_A = 1017,
    IDC_BTN_ITEMS_B = 1018,
    IDC_IMG_ROW_FIRST = 1019,  // 1019 to 1022: attribute row bars
    IDC_STATIC_ATTR_LABEL = 1023,
    IDC_STATIC_POINTS_LABEL = 1024,
    // The three buff ids must stay consecutive and in this order, because binding adds 0 to 2 to
    // the first one.
    IDC_IMG_BUFF_9 = 1025,
    IDC_IMG_BUFF_10 = 1026,
    IDC_IMG_BUFF_11 = 1027,
    IDC_IMG_DIVIDER = 1028,
    IDC_IMG_DIVIDER2 = 1029,
    IDC_STATIC_ITEMS_LABEL = 1030,
    IDC_IMG_NAME_BAR = 1031,
    IDC_IMG_BUFF_BAR = 1032,
    IDC_STATIC_POINTS = 1033,
    IDC_BTN_OK = 1034,
    IDC_BTN_RESET = 1035,
    IDC_STATIC_FORCE_LABEL = 1036,
    IDC_STATIC_INTELLIGENCE_LABEL = 1037,
    IDC_STATIC_GOVERN_LABEL = 1038,
    IDC_STATIC_POLITICS_LABEL = 1039,
    IDC_STATIC_FORCE = 1040,
    IDC_STATIC_FORCE_STEP = 1041,
    IDC_STATIC_INTELLIGENCE = 1042,
    IDC_STATIC_INTELLIGENCE_STEP = 1043,
    IDC_STATIC_GOVERN = 1044,
    IDC_STATIC_GOVERN_STEP = 1045,
    IDC_STATIC_POLITICS = 1046,
    IDC_STATIC_POLITICS_STEP = 1047,
    IDC_BTN_ADD_FORCE = 1048,
    IDC_BTN_ADD_INTELLIGENCE = 1049,
    IDC_BTN_ADD_GOVERN = 1050,
    IDC_BTN_ADD_POLITICS = 1051,
  };
  // The first two are requests this page sends; the third marks the reply, which carries the
  // request's number in its c_op member.
  enum { kOpAssign = 413, kOpDismiss = 429, kOpResult = 104 };
  enum {
    kDlgHeroScreen = 172,
    kDlgChat = 104,
    // Not the dialog that the army page opens under the same constant name: that one is 215 and
    // takes other codes.
    kDlgItemUse = 311,
    kDlgRename = 350,
  };
  // Codes of the dialogs this page opens.
  enum {
    kRenameCodeHero = 2,
    // This code carries a pointer to a std::string, not a packed number.
    kRenameCodeName = 3,
    kItemUseCodeReset = 0,
    kItemUseCodeHero = 1,
    kItemUseCodeList = 1305,
    // The two list types are values sent with kItemUseCodeList, not parameter codes themselves.
    kItemListA = 6,
    kItemListB = 10,
    kScreenCodeHeroes = 401,
    // Used twice in one call, as the code and as the value sent with it.
    kChatCodePublish = 233,
  };
  static constexpr unsigned kColourPlain = 0xFFFFFF;
  // Marks an attribute that has unsent points; OK, reset and each redraw return it to the plain
  // colour.
  static constexpr unsigned kColourAdded = 0xFF0000;
  static constexpr int kLevelUpFps = 7;

  int GetTemplateID() override { return IDD; }
  bool WndProc(unsigned message, unsigned wParam, long lParam) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnRenameClick();
  void OnBtnfireClick();
  void OnBtnsendClick();
  void OnBtnAdd1Click() { OpenItemUse(kItemListA); }
  void OnBtnAdd2Click() { OpenItemUse(kItemListB); }
  void OnBtnOKClick();
  void OnBtnresetClick();
  // Value, increment and label must belong to the same attribute: a mismatch would show one
  // attribute rising and send the point to another.
  void OnBtnAdd3Click() { AddPoint(m_cur.force, m_added.force, m_stForce); }
  void OnBtnAdd4Click() { AddPoint(m_cur.intelligence, m_added.intelligence, m_stIntelligence); }
  void OnBtnAdd6Click() { AddPoint(m_cur.govern, m_added.govern, m_stGovern); }
  void OnBtnAdd7Click() { AddPoint(m_cur.politics, m_added.politics, m_stPolitics); }

  int GetHeroId() const { return m_nHeroId; }
  int GetPointsLeft() const { return m_nPointsLeft; }
  // Points added since the last load or reset; sending them does not clear them.
  const s_hero_addpoint& GetAdded() const { return m_added; }
  const std::string& GetHeroName() const { return m_strName; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgNameBar;
  CMyUIImage m_imgBuffBar;
  CMyUIImage m_imgRow[4];
  CMyUIImage m_imgDivider;
  CMyUIImage m_imgDivider2;
  CCtrlStatic m_stName;
  CMyUIButton m_btnRename;
  CMyUIButton m_btnFire;
  CCtrlStatic m_stLevelLabel;
  CMyUIImage m_imgPortraitFrame;
  // The extended image type is needed here because the level-up animation is appended to the
  // portrait and played on it.
  CMyUIImageEx m_imgPortrait;
  CCtrlStatic m_stExpLabel;
  CCtrlStatic m_stLevel;
  CCtrlStatic m_stPowerLabel;
  CCtrlStatic m_stExp;
  CCtrlStatic m_stEnergyLabel;
  CCtrlStatic m_stPower;
  CCtrlStatic m_stBuffLabel;
  CCtrlStatic m_stEnergy;
  CMyUIButton m_btnSend;
  CMyUIButton m_btnItemsA;
  CMyUIButton m_btnItemsB;
  CCtrlStatic m_stAttrLabel;
  CCtrlStatic m_stPointsLabel;
  // Index 0 to 2 stands for buff ids "9", "10" and "11".
  CMyUIImage m_imgBuff[3];
  CCtrlStatic m_stItemsLabel;
  CCtrlStatic m_stPoints;
  CMyUIButton m_btnOK;
  CMyUIButton m_btnReset;
  CCtrlStatic m_stForceLabel;
  CCtrlStatic m_stIntelligenceLabel;
  CCtrlStatic m_stGovernLabel;
  CCtrlStatic m_stPoliticsLabel;
  CCtrlStatic m_stForce;
  CCtrlStatic m_stForceStep;
  CCtrlStatic m_stIntelligence;
  CCtrlStatic m_stIntelligenceStep;
  CCtrlStatic m_stGovern;
  CCtrlStatic m_stGovernStep;
  CCtrlStatic m_stPolitics;
  CCtrlStatic m_stPoliticsStep;
  CMyUIButton m_btnAddForce;
  CMyUIButton m_btnAddIntelligence;
  CMyUIButton m_btnAddGovern;
  CMyUIButton m_btnAddPolitics;

 private:
  void DrawHeroDetail(int row);
  void ShowHeroPoint();
  void AttributesWhite();
  // The first two arguments are changed in place; the label only receives the colour, as the
  // numbers of all four attributes are rewritten together.
  void AddPoint(int& value, int& added, CCtrlStatic& label);
  void ShowOkReset(bool show);
  void OpenItemUse(int listType);
  void ScreenAsksHeroes();

  int m_nSelRow = 0;
  // The page's own copy of the hero list, so a new selection can be drawn without asking for the
  // data again.
  Json::Value m_json402;
  CMySprite* m_pLevelUp = nullptr;  // not owned
  // Together with the sum of m_added this always equals m_nPointsAtLoad: 5 at load with 2 put in
  // force and 1 in govern leaves 2.
  int m_nPointsLeft = 0;
  int m_nPointsAtLoad = 0;
  int m_nHeroId = -1;
  // Number of the last dismissal question, -1 before the first; answers with another number are
  // ignored.
  int m_nDismissBox = -1;
  std::string m_strName;
  // The values on show, including points not yet sent.
  s_hero_addpoint m_cur;
  // The values as last read from the record, kept only for the reset.
  s_hero_addpoint m_atLoad;
  s_hero_addpoint m_added;
  // Handle of the item dialog, filled by KeptDialog on use and held for the next time.
  int m_hItemUse = -1;
};
