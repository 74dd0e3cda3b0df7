#pragma once
// The defection notice (dialog 287): asks the server whether the player may
// leave his nation (op 217) and shows the answer as lines of chat markup:
// the four conditions, a failing one highlighted and barring the way on,
// the defections left out of those allowed, and the rules. Confirm leads on
// to the nation choice. Every reply 218 refills it and the nation store,
// whichever dialog asked.
#include <json/json.h>

#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CChatParse;

class CDlgBetrayForce : public CMyDialog {
 public:
  enum {
    IDD = 287,
    IDC_IMG_BG = 1001,
    IDC_BTN_HELP = 1002,
    IDC_IMG_TITLE = 1003,
    IDC_STATIC_TITLE = 1004,
    IDC_IMG_TEXT_BG = 1005,
    IDC_BTN_CLOSE = 1006,
    IDC_IMG_RULE = 1007,
    IDC_EDIT_CONTENT = 1008,
    IDC_BTN_SURE = 1009,
    IDC_BTN_CANCEL = 1010,
  };
  enum { kOpAsk = 217, kOpReply = 218, kDlgChoose = 291 };
  static constexpr int kCodeAsk = 233;
  static constexpr unsigned kDefaultColour = 0xD2C2B2;
  static constexpr int kTextQuota = 53049001;

  ~CDlgBetrayForce() override = default;

  int GetTemplateID() override { return IDD; }
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnCancelClick() { SetShow(false); }
  void OnBtnSureClick() { ShowChooseInfluenceDlg(); }
  // As confirm, even while confirm is barred: the server still decides.
  void OnBtnHelpClick() { ShowChooseInfluenceDlg(); }
  void ShowChooseInfluenceDlg();
  void Reset();
  // One line of the notice; highlighted in colour 0 of the chat colours.
  void AddContent(CChatParse* parser, int textId, bool highlight);

  CMyUIImage m_imgBg;
  CMyUIButton m_btnHelp;
  CMyUIImage m_imgTitle;
  CCtrlStatic m_stTitle;
  CMyUIImage m_imgTextBg;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgRule;
  CCtrlEdit m_editContent;
  CMyUIButton m_btnSure;
  CMyUIButton m_btnCancel;

 private:
  void OnConditions(const Json::Value& reply);
};
