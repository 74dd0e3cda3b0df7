#pragma once
// The battlefield information panels of the battle map, each sliding open
// from its top edge over a body dialog. Dialog 160: the battlefield of a
// city without a running battle, with the troop weaving list. Dialog 164:
// the same while a battle is replayed, with the step, the camera-follow
// box and one action button that marches troops to the battle's city or
// finishes the battle at once.
#include <cstdint>

#include "battle/BattlePanelSlide.h"
#include "battle/DlgBattlefieldInside.h"
#include "core/MessageBoxDelegate.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CArmyObj;

class CDlgBattlefieldInfo : public CMyDialog {
 public:
  enum {
    IDD = 160,
    IDC_BG = 1001,
    IDC_BTN_ARMY = 1005,
    IDC_BTN_WEAVE = 1006,
    IDC_BTN_ARRAY = 1007,
    IDC_TITLE = 1008,
    IDC_BTN_POP = 1009,
    IDC_BTN_POP2 = 1010,
    IDC_BODY = 1099,
  };
  enum { kFullCut = 167, kTitleMs = 200, kDlgWeaveList = 298, kOpHeroList = 401 };

  CDlgBattlefieldInfo() : m_slide(this, kFullCut) {}
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override { CMyDialog::newNetPackage(packet); }
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  void DoPaintForeground(const K5_POS& screenOrigin, const K5_RECT& clip, const K5_RECT& rect,
                         const K5_POS& view) override;

  void OnBtnarmyClick();
  void OnBtnweaveClick();
  void OnBtnarrayClick();
  void OnBtnpopbtnClick() { m_slide.Toggle(&m_btnPop2); }
  void OnBtnpopup2Click() { m_slide.Toggle(&m_btnPop2); }
  void ResetPosition() { m_slide.Reset(); }

  int CityID() const { return m_cityID; }
  const CBattlePanelSlide& Slide() const { return m_slide; }

  CMyUIImage m_imgBg, m_imgBg2;
  CCtrlStatic m_stText[3];  // 1002 to 1004
  CMyUIButton m_btnArmy, m_btnWeave, m_btnArray, m_btnPop, m_btnPop2;
  CCtrlStatic m_stTitle;
  CDlgBattlefieldInside m_dlgBody;

 private:
  int m_hWeaveList = -1;
  int m_cityID = -1;
  int m_weavePass = 0;
  CBattlePanelSlide m_slide;
  uint32_t m_lastPaint = 0;
  uint32_t m_titleAccum = 0;
  bool m_rectTaken = false;
};

class CDlgBattlefieldInfo1 : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 164,
    IDC_BG = 1001,
    IDC_CHECK_FOLLOW = 1005,
    IDC_BTN_WEAVE = 1006,
    IDC_BTN_GOTO = 1007,
    IDC_TITLE = 1008,
    IDC_BTN_POP = 1009,
    IDC_TEXT = 1010,
    IDC_BTN_POP2 = 1011,
    IDC_BODY = 1012,
  };
  enum { kFullCut = 165, kDlgMarch = 190, kOpFinish = 1029, kSceneWorldMap = 1 };
  // Placed at (x, y) and slid open, or placed folded to its lower strip.
  enum { kCodePlace = 3, kCodePlaceFolded = 4 };

  CDlgBattlefieldInfo1() : m_slide(this, kFullCut) {}
  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void ActionCallBack(IActionCtrl* action, OBJ_ACTIONPOS_INFO& pos, bool finished) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnCheckBox();
  void OnBtnweaveClick() {}
  void OnBtngotoClick();
  void OnBtnpopbtnClick() { m_slide.Toggle(&m_btnPop2); }
  void OnBtnpopbtn2Click() { m_slide.Toggle(&m_btnPop2); }

  int CityID() const { return m_cityID; }
  bool IsFinishNow() const { return m_finishNow; }
  const CBattlePanelSlide& Slide() const { return m_slide; }

  CMyUIImage m_imgBg, m_imgBg2;
  CCtrlStatic m_stText[3];  // 1002 to 1004
  CCtrlCheckBox m_chkFollow;
  CMyUIButton m_btnWeave, m_btnGoto, m_btnPop, m_btnPop2;
  CCtrlStatic m_stTitle, m_stText10;
  CDlgBattlefieldInside1 m_dlgBody;

 private:
  void Refresh();
  void Place(int x, int y, bool open);

  int m_hMarch = -1;
  int m_cityID = -1;
  bool m_finishNow = false;
  CArmyObj* m_follow = nullptr;
  K5_POS m_origin = {0, 0};
  K5_RECT m_laidOut = {0, 0, 0, 0};
  CBattlePanelSlide m_slide;
};
