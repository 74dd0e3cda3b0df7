#pragma once
// Scene 6, active at start and after a logout: draws the login background
// and the version line, shows the server-list and exit dialogs, and follows
// the login road (passport reply, op 6, op 202, op 504) into the loading
// scene.
#include <json/json.h>

#include <memory>
#include <string>

#include "core/MessageBoxDelegate.h"
#include "core/scenes/BaseSceneController.h"

class IAniObj;

class CLoginSceneController : public CBaseSceneController, public IMessageBoxDelegate {
 public:
  // Dialogs the scene drives.
  enum {
    DLG_ACCOUNT = 134,
    DLG_ROLE_CREATE_FRAME = 135,
    DLG_ROLE_CREATE = 136,
    DLG_SERVER_LIST = 258,
    DLG_EXIT = 260,
    DLG_SERVER_SELECT = 334,
  };
  // Language texts of login replies with "ret" 1 to 5, and of any other
  // refusal, its code in place of the "%d".
  static const int kLoginErrorText = 57000028;
  static const int kLoginOtherErrorText = 57000131;

  CLoginSceneController();
  ~CLoginSceneController() override;

  int Process(TOUCH_EVENT_INFO* event) override;
  int newNetPackage(void* packet) override;
  void setActive() override;
  void LeaveActive() override;
  int DoShow() override;
  int DoLoad() override;
  void MessageBoxCallBack(int msgId, int button) override;

  // The passport id or user id of the last passport reply.
  const std::string& PassportText() const { return m_strPassport; }
  // The version line as drawn (UTF-8).
  static std::string VersionLine();

 private:
  void OnPassport(const std::string& text);
  void OnLoginReply(const Json::Value& reply);
  void OnResult(const Json::Value& reply);
  void OnOwnUser(const Json::Value& reply);
  void OnMapId(const Json::Value& reply);

  std::unique_ptr<IAniObj> m_pBackground;
  std::unique_ptr<IAniObj> m_pDlgAni;  // made with the background, not drawn
  std::string m_strUnused1;
  std::string m_strPassport;
  std::string m_strUnused2;
};
