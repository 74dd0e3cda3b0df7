/*
 * Declares the window and the state a proposal is built from: the nation set by SetParam and the
 * type set by Choose. The three box handlers differ only in the index they pass on. By also being
 * the message box's delegate, the class receives the answer to its own confirmation question.
 */
#pragma once
// The proposal window (dialog 285): the king chooses one of three relation
// types for another nation, reads what it means, confirms, and the proposal
// goes to the server.
#include <string>

#include "core/MessageBoxDelegate.h"
#include "ui/CtrlCheckBox.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgDiplomatismPalaver : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 285,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_PANEL = 1005,
    IDC_BTN_HELP = 1006,
    IDC_IMG_DECO1 = 1007,
    IDC_IMG_DECO2 = 1008,
    // The ids of the three boxes, like those of the three labels below, must stay consecutive,
    // because DoDataExchange counts up from the first.
    IDC_CHK_TYPE2 = 1009,
    IDC_CHK_TYPE3 = 1010,
    IDC_CHK_TYPE4 = 1011,
    IDC_STATIC_LABEL1 = 1012,
    IDC_STATIC_LABEL2 = 1013,
    IDC_STATIC_LABEL3 = 1014,
    IDC_EDIT_DESC = 1015,
    IDC_BTN_CONFIRM = 1016,
    IDC_BTN_CANCEL = 1017,
  };
  // The answer to kOpPropose arrives as kOpResult, with the proposal's op repeated in its c_op
  // field.
  enum { kOpPropose = 1123, kOpResult = 104, kTextProposed = 53043701 };
  static constexpr unsigned kTextColour = 0xD2C2B2;

  ~CDlgDiplomatismPalaver() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int messageId, int button) override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnHelpClick() {}
  void OnChk1Click() { Choose(0); }
  void OnChk2Click() { Choose(1); }
  void OnChk3Click() { Choose(2); }
  void OnBtnConfirmClick();
  void OnBtnCancelClick() { SetShow(false); }

  int ChosenType() const { return m_nType; }
  int NationId() const { return m_nNationId; }

  CMyUIImage m_imgBg;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgPanel;
  CMyUIButton m_btnHelp;
  CMyUIImage m_imgDeco1;
  CMyUIImage m_imgDeco2;
  // Index i stands for relation type i + 2.
  CCtrlCheckBox m_chkType[3];
  CCtrlStatic m_stLabels[3];
  CCtrlEdit m_editDesc;
  CMyUIButton m_btnConfirm;
  CMyUIButton m_btnCancel;

 private:
  void Choose(int box);
  void ShowChkedContent(int type);

  int m_nNationId = 0;
  std::string m_strName;  // UTF-8
  // 0 until OnInitDialog makes the first choice, then 2, 3 or 4. The initial 0 differs from every
  // valid type, so that first choice is not skipped as unchanged.
  int m_nType = 0;
};
