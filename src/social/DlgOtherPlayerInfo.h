#pragma once
// Another player's information (dialog 261): the public record of any
// player asked by user id (op 215, reply 216): picture, name, nation,
// nobility, rights, offices, corps, the development figures and a
// description. From it the player publishes the other into the chat,
// writes to him privately or by mail, puts him on the friends or black
// list, invites him into the own corps and, as king, changes his rights.
// Every reply also enters the name and id into the player name table.
#include <json/json.h>

#include <string>

#include "hud/DlgSysMessageBox.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlStatic.h"
#include "ui/MyDialog.h"
#include "ui/MyUIControls.h"

class CDlgOtherPlayerInfo : public CMyDialog, public IMessageBoxDelegate {
 public:
  enum {
    IDD = 261,
    IDC_IMG_BG = 1001,
    IDC_STATIC_TITLE = 1002,
    IDC_IMG_1003 = 1003,
    IDC_BTN_CLOSE = 1004,
    IDC_IMG_1005 = 1005,
    IDC_IMG_1006 = 1006,
    IDC_IMG_PICTURE = 1007,
    IDC_IMG_1008 = 1008,  // 1008 to 1011
    IDC_STATIC_NAME = 1012,
    IDC_IMG_1013 = 1013,  // 1013 to 1015
    IDC_STATIC_LABEL_FIRST = 1016,  // labels 1016, 1018, 1022, 1024, ..., 1044
    IDC_STATIC_NATION = 1017,
    IDC_BTN_NOBILITY = 1019,
    IDC_STATIC_NOBILITY = 1021,
    IDC_STATIC_DROIT = 1023,
    IDC_STATIC_CORPS = 1025,
    IDC_STATIC_CORPS_RESOURCE = 1027,
    IDC_STATIC_OFFICIAL = 1029,
    IDC_STATIC_CORPS_POST = 1031,
    IDC_STATIC_TRIBUTE = 1033,
    IDC_STATIC_DEVELOP = 1035,
    IDC_STATIC_BUILD = 1037,
    IDC_STATIC_PRESTIGE_LV = 1039,
    IDC_STATIC_PRESTIGE = 1041,
    IDC_STATIC_MARTIAL = 1043,
    IDC_STATIC_QUISLE = 1045,
    IDC_STATIC_DESC = 1046,
    IDC_BTN_PUBLISH = 1047,
    IDC_BTN_PRIVATE = 1048,
    IDC_BTN_MAIL = 1049,
    IDC_BTN_FRIEND = 1050,
    IDC_BTN_BLACK = 1051,
    IDC_BTN_INVITE = 1052,
    IDC_BTN_RIGHTS = 1053,
  };
  enum { kCodeShow = 233 };
  enum { kOpAsk = 215, kOpReply = 216, kOpAddPlayer = 2003, kOpAddPlayerReply = 2004, kOpInvite = 1843,
         kOpCorpsMembers = 1803, kOpResult = 104 };
  enum { kDlgChat = 104, kDlgMailbox = 206, kDlgWriting = 211, kDlgRights = 290 };
  enum { kChatCodeShow = 233, kChatRowPrivate = 3, kMailboxWriting = 233, kWritingReceivers = 2331 };
  enum { kLabels = 14, kDecorations = 11 };
  static const int kDecorationIds[kDecorations];
  static const int kLabelIds[kLabels];
  static constexpr int kPictureSprite = 33;
  static constexpr unsigned kPrivateColour = 0xD2C2B2;

  int GetTemplateID() override { return IDD; }
  void DoDataExchange(void* data) override;
  void BindEvent() override;
  bool OnInitDialog() override;
  void DoShow(bool shown) override;
  void SetParam(int code, void* data) override;
  void newNetPackage(void* packet) override;
  void MessageBoxCallBack(int msgId, int button) override;

  void OnBtnCloseClick() { SetShow(false); }
  void OnBtnNobilityClick() {}
  void OnBtnPublishClick();
  void OnBtnPrivateClick();
  void OnBtnMailClick();
  void OnBtnFriendClick();
  void OnBtnBlackClick();
  void OnBtnInviteClick();
  void OnBtnRightsClick();

  // Empties every text and hides the picture.
  void Reset();
  int GetUserId() const { return m_nUserId; }
  const std::string& GetName() const { return m_strName; }
  int GetRights() const { return m_nDroit; }

  CMyUIImage m_imgDecor[kDecorations];
  CCtrlStatic m_stTitle;
  CMyUIButton m_btnClose;
  CMyUIImage m_imgPicture;
  CCtrlStatic m_stName;
  CCtrlStatic m_stLabels[kLabels];
  CCtrlStatic m_stNation;
  CMyUIButton m_btnNobility;
  CCtrlStatic m_stNobility;
  CCtrlStatic m_stDroit;
  CCtrlStatic m_stCorps;
  CCtrlStatic m_stCorpsResource;
  CCtrlStatic m_stOfficial;
  CCtrlStatic m_stCorpsPost;
  CCtrlStatic m_stTribute;
  CCtrlStatic m_stDevelop;
  CCtrlStatic m_stBuild;
  CCtrlStatic m_stPrestigeLv;
  CCtrlStatic m_stPrestige;
  CCtrlStatic m_stMartial;
  CCtrlStatic m_stQuisle;
  CCtrlStatic m_stDesc;
  CMyUIButton m_btnPublish;
  CMyUIButton m_btnPrivate;
  CMyUIButton m_btnMail;
  CMyUIButton m_btnFriend;
  CMyUIButton m_btnBlack;
  CMyUIButton m_btnInvite;
  CMyUIButton m_btnRights;

 private:
  void OnReply(const Json::Value& reply);
  void ShowRightsButton();
  // Forgets every open box, then asks a new one.
  int AskBox(int text);
  void SendAddPlayer(int type);

  int m_nUserId = 0;
  std::string m_strName;
  int m_nDroit = 0;
  int m_nFriendBox = -1;
  int m_nBlackBox = -1;
  int m_nCorpsBox = -1;
};
