/*
 * Leads the player from the account box to the loading scene, each reply opening the next step. A
 * granted passport shows the server list, and an accepted login (op 6) asks for the user record.
 * That record (202) is stored and the map id requested, and the map id (504) switches the scene. A
 * refusal because the account has no role branches off into role creation instead.
 */
#include "core/scenes/LoginSceneController.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/scenes/LoadingLayer.h"
#include "core/GameAppHooks.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "core/ImageObj.h"
#include "core/LangText.h"
#include "core/MultLangController.h"
#include "core/NetServiceProxy.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/Utf8Convert.h"
#include "core/net/PassportReply.h"
#include "core/scenes/LoginReplies.h"
#include "engine/MyBitmap.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/UI.h"

namespace {

const char kDistributeDate[] = "11.08.22";  // Vela_DISTRIBUTE_DATE
const double kVersion = 1.0;
// The publisher's name heads the line in this edition.
const char kVersionPrefix[] = "Vela";

// SetShow takes the handle that CreateDialog returns, not the DLG_ number, so callers here can
// work with the numbers alone.
void ShowDialog(int dialogId, bool show) {
  IUI* ui = GetUI();
  ui->SetShow(ui->CreateDialog(dialogId, 0), show, true);
}

void DialogParam(int dialogId, int code) {
  IUI* ui = GetUI();
  ui->SetParam(ui->CreateDialog(dialogId, 0), code, nullptr);
}

// Hides the server step (the list and its back button) at once, its slide
// ready for the next time it shows.
void HideServerStep() {
  // The order counts: both dialogs get 1111 before they are hidden and 1112 only afterwards.
  for (int id : {CLoginSceneController::DLG_SERVER_LIST, CLoginSceneController::DLG_EXIT}) DialogParam(id, 1111);
  for (int id : {CLoginSceneController::DLG_SERVER_LIST, CLoginSceneController::DLG_EXIT}) ShowDialog(id, false);
  for (int id : {CLoginSceneController::DLG_SERVER_LIST, CLoginSceneController::DLG_EXIT}) DialogParam(id, 1112);
}

}  // namespace

CLoginSceneController::CLoginSceneController() { initScene(SCENE_LOGIN, false); }

CLoginSceneController::~CLoginSceneController() = default;

int CLoginSceneController::DoLoad() {
  // Without the map object the scene does not load, and Process refuses to run for the same
  // reason.
  if (!GetGameMapObj()) return 0;
  m_pBackground.reset(CreateAniObject("ani/login.ani", "battle"));
  m_pDlgAni.reset(CreateAniObject("ani/login.ani", "dlg"));
  return 1;
}

int CLoginSceneController::Process(TOUCH_EVENT_INFO* event) {
  if (!GetGameMapObj()) return 0;
  return CBaseSceneController::Process(event);
}

std::string CLoginSceneController::VersionLine() {
  char line[128];
  // Three decimals are printed, so version 1.0 shows as 1.000; a line too long for the buffer is
  // cut, not overrun.
  snprintf(line, sizeof(line), "%s %s Ver %.3f", kVersionPrefix, kDistributeDate, kVersion);
  return line;
}

int CLoginSceneController::DoShow() {
  ISysResManager* res = getSysResManager();
  const int width = res->getScreenWidth();
  const int height = res->getScreenHeight();
  if (m_pBackground) {
    m_pBackground->ShowEx(0, 0, 0, nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 255, 0);
  }
  wchar_t* line = ConvertUtf8ToUnicode(VersionLine().c_str());
  // The converted text belongs to the caller and is freed after drawing; if the conversion gives
  // null, the line is left out for this frame.
  if (line) {
    CMyBitmap::ShowStringW(width - 200, height - 20, 0xFF333333u, line, "fonts/simhei.ttc", 10, true, 2,
                           0xFF888888u, K5_POS{0, 0});
    free(line);
  }
  return 1;
}

void CLoginSceneController::setActive() {
  CBaseSceneController::setActive();
  HideServerStep();
  GetNetServiceProxy()->Invalidate202();
}

void CLoginSceneController::LeaveActive() { CBaseSceneController::LeaveActive(); }

void CLoginSceneController::MessageBoxCallBack(int msgId, int button) {
  (void)msgId;
  // Only button 1 acts: it leaves role creation and returns to the account box.
  if (button != 1) return;
  ShowDialog(DLG_ROLE_CREATE_FRAME, false);
  ShowDialog(DLG_ACCOUNT, true);
}

int CLoginSceneController::newNetPackage(void* packet) {
  // The base class sees each packet first, even those that are refused or ignored below.
  CBaseSceneController::newNetPackage(packet);
  if (!packet) return 0;
  const Json::Value& value = *static_cast<const Json::Value*>(packet);
  if (!value.isObject()) return 0;
  // Passport answers carry no op, which is how they are told from game server replies.
  if (!value.isMember("op")) {
    // A refused passport is queued too; the account box shows the refusal
    // and the server list stays closed.
    std::string id;
    // The id may come under either key. If both are granted, OnPassport runs twice and the user_id
    // value is the one kept.
    if (PassportIdGranted(value, "passportId", &id)) OnPassport(id);
    if (PassportIdGranted(value, "user_id", &id)) OnPassport(id);
    return 1;
  }
  switch (jsonget::Int(value, "op")) {
    case 6:
      OnLoginReply(value);
      break;
    case 104:
      OnResult(value);
      break;
    case 202:
      OnOwnUser(value);
      break;
    case 504:
      OnMapId(value);
      break;
    default:
      break;
  }
  return 1;
}

// Keeps the id, ends the request wait so that touch input works again, and swaps the account box
// for the server list and its back button.
void CLoginSceneController::OnPassport(const std::string& text) {
  m_strPassport = text;
  getLoadingLayer()->endLoading();
  ShowDialog(DLG_ACCOUNT, false);
  ShowDialog(DLG_SERVER_LIST, true);
  ShowDialog(DLG_EXIT, true);
  ShowDialog(DLG_SERVER_SELECT, false);
}

void CLoginSceneController::OnLoginReply(const Json::Value& reply) {
  getLoadingLayer()->endLoading();
  const int ret = jsonget::Int(reply, "ret");
  if (ret == 0) {
    // Login accepted: the answer is either the user record, handled by OnOwnUser, or a 104
    // refusal, handled by OnResult.
    getNetDataCenter()->SendOP(201, nullptr);
    return;
  }
  // The five refusals the client knows have their own words; any other is
  // told with its code, never left unsaid.
  std::string text;
  // The texts lie in a row from kLoginErrorText, so code 3 takes the one at kLoginErrorText + 2.
  if (ret >= 1 && ret <= 5) {
    const char* known = getIMultLangController()->get_SysResStringByID(kLoginErrorText + ret - 1);
    if (known) text = known;
  }
  // Also reached when a known code has no text in the language file.
  if (text.empty()) {
    const char* other = getIMultLangController()->get_SysResStringByID(kLoginOtherErrorText);
    text = FillNumbers(other ? other : "", {jsonget::Int64(reply, "ret")});
  }
  GetGameAppHooks().SysMessageBox(text.c_str(), 0, nullptr, nullptr, nullptr);
}

// Other 104 results are passed over here; just the missing-role answer to 201 opens role creation.
void CLoginSceneController::OnResult(const Json::Value& reply) {
  if (!IsRoleCreationRoad(reply)) return;
  IUI* ui = GetUI();
  const int roleDlg = ui->CreateDialog(DLG_ROLE_CREATE, 0);
  ui->SetShow(roleDlg, true, true);
  ui->SetParam(roleDlg, 0, nullptr);
  ShowDialog(DLG_ACCOUNT, false);
  // Each step of the road shows its own controls alone: the server list's
  // back button, left live under the state choice, piled the account box
  // and the list over it.
  HideServerStep();
}

void CLoginSceneController::OnOwnUser(const Json::Value& reply) {
  // A reference to the global user, so the record is filled in place and is there for the scenes
  // that follow.
  USER_INFO& user = Vela_GLOBAL_DATA::s_CurUser;
  ReadOwnUserRecord(reply, user);
  Vela_GLOBAL_DATA::s_MainMapInitViewPos.x = user.iCapitalX;
  // The view starts 35 above the capital: a Y of 100 gives 65. The subtraction is done in 64 bits,
  // since a Y near the lowest int would overflow, and HeldInt brings the result back to int.
  Vela_GLOBAL_DATA::s_MainMapInitViewPos.y = HeldInt(int64_t{user.iCapitalY} - 35);
  Vela_GLOBAL_DATA::s_OwnerNationID = user.iNationID;
  // The reply to this request is op 504, which OnMapId takes up.
  getNetDataCenter()->SendOP(503, "{\"id\":1}");
}

// The last step of the login: the map id is stored and the dialogs are closed before the loading
// scene takes over.
void CLoginSceneController::OnMapId(const Json::Value& reply) {
  getGameMapLocalCache()->m_nMapID = jsonget::Int(reply, "mapID");
  DialogParam(DLG_SERVER_LIST, 1111);
  DialogParam(DLG_EXIT, 1111);
  GetUI()->closeAllDialog();
  CSystemDirector::setActiveScene(SCENE_LOADING);
}
