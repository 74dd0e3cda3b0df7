#pragma once
// The difficulty choice of a suppression battle (dialog 346): three
// difficulties in a combo box, the figure of the chosen one, two start
// buttons that ask the server for the fight (op 1003) and a close button
// back to the city. The answer (op 1004) carries a battle record, which the
// battle scene replays.
#include "ui/CtrlComboBox.h"
#include "ui/CtrlImage.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgSuppressType : public CMyDialog {
 public:
  enum {
    IDD = 346,
    IDC_ST_TITLE = 1001,
    IDC_BTN_CLOSE = 1002,
    IDC_IMG_PICTURE = 1003,
    IDC_ST_DIFFICULTY = 1004,
    IDC_COMBO_DIFFICULTY = 1005,
    IDC_ST_FIGURE_LABEL = 1006,
    IDC_ST_FIGURE = 1007,
    IDC_BTN_MULTI = 1008,
    IDC_BTN_ONCE = 1009,
  };
  enum { kRows = 3, kOpFight = 1003, kOpFightReply = 1004 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  // Whatever the code: a pointer to {hero id, city id}.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;

  void OnComboBoxChanged();
  void OnBtnOnceClick();
  void OnBtnmultiClick();
  void OnBtnCloseClick();
  // The chosen row, 0 when none is chosen.
  int SelectedRow() const;

  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgPicture;
  CCtrlStatic m_stDifficulty;
  CCtrlComboBox m_comboDifficulty;
  CCtrlStatic m_stFigureLabel;
  CCtrlStatic m_stFigure;
  CMyUIButton m_btnMulti;
  CMyUIButton m_btnOnce;

 private:
  void SendFight();

  int m_heroID = 0;
  int m_cityID = 0;
};
