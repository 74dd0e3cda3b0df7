#pragma once
// The troop weaving editor's frame (dialog 168): takes the hero, manor,
// weave mode and troop figures from its opener, asks the server for the
// troop (op 405), and holds the close and weave buttons around the editor
// proper (dialog 169).
#include "army/Dlgarmyweave.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgarmyweavebg : public CMyDialog {
 public:
  enum {
    IDD = 168,
    IDC_IMG_BG = 1001,
    IDC_IMG_TITLE = 1002,
    IDC_STATIC_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_BTN_WEAVE = 1007,
    IDC_DLG_EDITOR = 1008,
  };
  enum { kOpTroop = 405, kDlgList = 298, kListSaveScroll = 90, kListRestoreScroll = 91 };

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;

  void OnBtncloseClick() { SetShow(false); }
  void OnBtnwevasClick();

  int GetHeroId() const { return m_nHeroId; }
  int GetManorId() const { return m_nManorId; }
  int GetMode() const { return m_nMode; }

  CMyUIImage m_imgBg;
  CMyUIImage m_imgTitle;
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIButton m_btnWeave;
  CDlgarmyweave m_dlgEditor;

 private:
  void AskTroop();

  int m_nHeroId = -1;
  int m_nManorId = -1;
  int m_nMode = 0;
  int m_nAttack = 0;
  int m_nDefend = 0;
};
