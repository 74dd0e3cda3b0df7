#pragma once
// The barracks (dialog 110): for one barracks building on a manor tile, the
// soldier types it offers on its recruit page (dialog 179). It asks the
// server for the building (op 801) on every opening and closes itself
// after a successful recruit, telling the player what began.
#include "army/DlgRecruiters.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgBarracks : public CMyDialog {
 public:
  enum {
    IDD = 110,
    IDC_IMG_BG = 1001,
    IDC_BTN_HELP = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_PANE = 1005,
    IDC_STATIC_TITLE = 1006,
    IDC_BTN_BUILD = 1007,
    IDC_BTN_RECRUIT = 1008,
    IDC_IMG_RULE = 1009,
    IDC_PAGE = 1099,
  };
  enum { kOpBuildingAsk = 801, kOpRecruit = 813 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  // The manor id as the code, the tile id as the pointer value.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  virtual void OnCloseWindow() {}

  void OnBtnCloseClick() { SetShow(false); }
  // Help, build and recruit are laid out but do nothing.
  void OnBtnNothingClick() {}

  int ManorId() const { return m_nManorId; }
  int TileId() const { return m_nTileId; }

  CMyUIImage m_imgBg, m_imgTitle, m_imgPane, m_imgRule;
  CMyUIButton m_btnHelp, m_btnClose, m_btnBuild, m_btnRecruit;
  CCtrlStatic m_stTitle;
  CDlgRecruiters m_page;

 private:
  int m_nManorId = -1;
  int m_nTileId = 0;
};
