#pragma once
// The corps information page (dialog 230), first page of the corps window:
// the own corps' name, master with his picture, member count and
// declaration, and the corps actions: corps mail, posts, leaving (a member),
// disbanding, inviting a player by name and publishing a link to the corps
// into the chat (the master).
#include <json/json.h>

#include <string>

#include "hud/DlgEditInput2.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"
#include "core/MessageBoxDelegate.h"

class CDlgbuildcorpsinside : public CMyDialog, public IMessageBoxDelegate, public IEditInput {
 public:
  enum {
    IDD = 230,
    IDC_IMG_BG = 1001,
    IDC_IMG_PANEL = 1002,
    IDC_IMG_HEAD_FRAME = 1003,
    IDC_BTN_MAIL = 1004,
    IDC_BTN_POSTS = 1005,
    IDC_BTN_LEAVE = 1006,
    IDC_BTN_DISBAND = 1007,
    IDC_BTN_INVITE = 1008,
    IDC_BTN_PUBLISH = 1009,
    IDC_STATIC_NAME = 1010,
    IDC_STATIC_LABEL_MASTER = 1011,
    IDC_STATIC_MASTER_TOP = 1012,
    IDC_STATIC_LABEL_MEMBERS = 1013,
    IDC_STATIC_MASTER = 1014,
    IDC_STATIC_LABEL_DECLARATION = 1015,
    IDC_STATIC_MEMBERS = 1016,
    IDC_STATIC_DECLARATION = 1017,
    IDC_IMG_HEAD = 1019,
  };
  static constexpr int kTextDisbandAsk = 53037501;
  static constexpr int kTextLeaveAsk = 53037601;
  static constexpr int kTextInviteIntro = 53037701;
  static constexpr int kTextDisbanded = 53037901;
  static constexpr int kTextLeft = 53038001;
  static constexpr int kTextInvited = 53038101;

  ~CDlgbuildcorpsinside() override = default;

  int GetTemplateID() override { return IDD; }
  void DoShow(bool show) override;
  void BindEvent() override;
  void DoDataExchange(void* data) override;
  // 233 with a null pointer: forget, fetch afresh when next shown.
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  bool OnInitDialog() override;
  void MessageBoxCallBack(int msgId, int button) override;
  // text is GB18030; true after the invitation went out.
  bool OnInputFinished(const char* text) override;

  void OnBtnMailClick();
  void OnBtnPostsClick();
  void OnBtnLeaveClick();
  void OnBtnDisbandClick();
  void OnBtnInviteClick();
  void OnBtnPublishClick();

  bool IsLoaded() const { return m_bLoaded; }
  int CorpsId() const { return m_nCorpsId; }
  static std::string InviteBody(const std::string& utf8Name);

  CMyUIImage m_imgBg;
  CMyUIImage m_imgPanel;
  CMyUIImage m_imgHeadFrame;
  CMyUIButton m_btnMail;
  CMyUIButton m_btnPosts;
  CMyUIButton m_btnLeave;
  CMyUIButton m_btnDisband;
  CMyUIButton m_btnInvite;
  CMyUIButton m_btnPublish;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLabelMaster;
  CCtrlStatic m_stMasterTop;
  CCtrlStatic m_stLabelMembers;
  CCtrlStatic m_stMaster;
  CCtrlStatic m_stLabelDeclaration;
  CCtrlStatic m_stMembers;
  CCtrlStatic m_stDeclaration;
  CMyUIImage m_imgHead;

 private:
  void OnCorps(const Json::Value& reply);
  void OnResult(const Json::Value& reply);
  void ClearTexts();
  // The corps window this page lies in, hidden with its pages told to
  // forget.
  void CloseWindow();
  CDlgEditInput2* InputBox();

  bool m_bLoaded = false;
  int m_nCorpsId = 0;
  std::string m_strName;  // UTF-8
  int m_nDisbandBox = -1;
  int m_nLeaveBox = -1;
};
