#pragma once
// The expanded header bar of a battle (dialog 141): for the two troops of
// the step being replayed their faces, hero and nation names, flags,
// figures and buff indicators, and between them the bar of the attackers'
// share of the soldiers (yellow) against the defenders' (blue). Its
// collapse button swaps it back for dialog 163. It keeps copies of the two
// troop records.
#include <memory>

#include "core/GlobalData.h"
#include "core/ImageObj.h"
#include "ui/CtrlImage.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgbattlefield_head : public CMyDialog {
 public:
  enum {
    IDD = 141,
    IDC_IMG_ACTOR_FACE = 1005,
    IDC_IMG_TARGET_FACE = 1006,
    IDC_ST_ACTOR_NAME = 1007,
    IDC_ST_TARGET_NAME = 1008,
    IDC_IMG_SHARE = 1010,
    IDC_IMG_ACTOR_FLAG = 1011,
    IDC_IMG_TARGET_FLAG = 1012,
    IDC_ST_ACTOR_NATION = 1016,
    IDC_ST_TARGET_NATION = 1017,
    IDC_ST_ACTOR_ATTR = 1019,
    IDC_ST_ACTOR_RES = 1021,
    IDC_ST_ACTOR_LABEL = 1022,
    IDC_ST_ACTOR_SOLDIERS = 1023,
    IDC_ST_TARGET_ATTR = 1025,
    IDC_ST_TARGET_RES = 1027,
    IDC_ST_TARGET_LABEL = 1028,
    IDC_ST_TARGET_SOLDIERS = 1029,
    IDC_BTN_UP = 1030,
    IDC_IMG_BUFF_FIRST = 1031,  // 1031 to 1036
  };
  enum { kBuffs = 6, kLabelText = 57040054, kFaceAtlas = 6, kFlagAtlas = 5 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void SetParam(int code, void* data) override;
  void Paint(const K5_POS& screenOrigin, const K5_RECT& clip) override;

  void OnBtnupClick();
  void ClearData();
  // Indicator 1 to 6 on or off.
  void UpdateBuffer(int indicator, bool on);

  // The widths of the yellow and the blue part of the share bar, in tenths
  // of the bar's box (Unit() pixels each): the layout narrows the box on
  // the small screen, the bar's pictures stay as wide.
  int YellowWidth() const { return m_left * Unit(); }
  int BlueWidth() const { return m_right * Unit(); }
  int Unit() const;
  int Left() const { return m_left; }
  const bf_troops* Actor() const { return m_bActor ? &m_actor : nullptr; }
  const bf_troops* Target() const { return m_bTarget ? &m_target : nullptr; }
  int BuffFrame(int indicator) const { return indicator >= 1 && indicator <= kBuffs ? m_buffFrames[indicator - 1] : -1; }

  CMyUIImage m_imgFace[2];
  CCtrlStatic m_stName[2];
  CMyUIImage m_imgShare;
  CMyUIImage m_imgFlag[2];
  CCtrlStatic m_stNation[2];
  CCtrlStatic m_stAttr[2];
  CCtrlStatic m_stRes[2];
  CCtrlStatic m_stLabel[2];
  CCtrlStatic m_stSoldiers[2];
  CMyUIButton m_btnUp;
  CMyUIImage m_imgBuff[kBuffs];

 private:
  void FillColumn(int side, const bf_troops& troop);
  void ShowAtlasFrame(CMyUIImage& image, unsigned atlas, int frame);

  bf_troops m_actor;
  bf_troops m_target;
  bool m_bActor = false;
  bool m_bTarget = false;
  int m_left = 5;
  int m_right = 5;
  K5_RECT m_rcShare = {0, 0, 0, 0};
  std::unique_ptr<IAniObj> m_yellowAni;
  std::unique_ptr<IAniObj> m_blueAni;
  std::unique_ptr<IImageObj> m_yellow;
  std::unique_ptr<IImageObj> m_blue;
  std::unique_ptr<IAniObj> m_buffAni;
  std::unique_ptr<IImageObj> m_buffImages[4];
  int m_buffFrames[kBuffs] = {};
};
