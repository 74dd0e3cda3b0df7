#pragma once
// The writing page (dialog 211), the mailbox's last tab: receivers (names
// separated by ";"), a title and a text, sent as one mail (op 1703). The
// texts a player types are written into the request as JSON strings, and
// title and text cannot turn into markup in the reader. A mail without a
// title is sent only after a confirmation; one that would not fit a request
// is not sent and the page keeps what was typed.
#include <string>
#include <vector>

#include "hud/DlgSysMessageBox.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgwritingmail : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 211,
    IDC_STATIC_RECEIVER_LABEL = 1001,
    IDC_STATIC_TITLE_LABEL = 1002,
    IDC_STATIC_CONTENT_LABEL = 1003,
    IDC_IMG_1006 = 1006,
    IDC_IMG_1007 = 1007,
    IDC_IMG_1008 = 1008,
    IDC_EDIT_RECEIVERS = 1009,
    IDC_EDIT_TITLE = 1010,
    IDC_EDIT_CONTENT = 1011,
    IDC_STATIC_HINT = 1012,
    IDC_BTN_1013 = 1013,
    IDC_BTN_1014 = 1014,
    IDC_BTN_1015 = 1015,
    IDC_BTN_SEND = 1016,
  };
  enum { kCodeReceivers = 2331, kCodeTitle = 2332 };
  enum { kOpSend = 1703, kOpSentList = 1715, kOpResult = 104 };
  // How far the last preparation got.
  enum { kStageNone = 0, kStageReceivers = 1, kStageContent = 2, kStageTitle = 3 };

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnSendClick();
  void OnBtn1013Click() {}
  void OnBtn1014Click() {}
  void OnBtn1015Click() {}

  // Prepares the request from the three edits; see the stages.
  void CreateSendContent();
  int GetSendStage() const { return m_nSendStage; }
  const std::string& GetPreparedRequest() const { return m_strPrepared; }
  // The receivers text (UTF-8) split at ";", blanks trimmed, empty names
  // dropped; a "," stays inside a name.
  static std::vector<std::string> SplitReceivers(const std::string& utf8);

  CCtrlStatic m_stReceiverLabel;
  CCtrlStatic m_stTitleLabel;
  CCtrlStatic m_stContentLabel;
  CMyUIImage m_img1006;
  CMyUIImage m_img1007;
  CMyUIImage m_img1008;
  CCtrlEdit m_editReceivers;
  CCtrlEdit m_editTitle;
  CCtrlEdit m_editContent;
  CCtrlStatic m_stHint;
  CMyUIButton m_btn1013;
  CMyUIButton m_btn1014;
  CMyUIButton m_btn1015;
  CMyUIButton m_btnSend;

 private:
  void AlertTooLong();

  int m_nSendStage = kStageNone;
  std::string m_strPrepared;
  int m_nTitleBox = -1;
};
