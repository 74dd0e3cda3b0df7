/*
 * Connects the game's shell requests to the notification centre, hands out the bundle and
 * documents paths as C strings, and maps touch points onto the landscape screen.
 */
#include "app/AppServices.h"

#include "app/NotificationCenter.h"
#include "core/GlobalData.h"
#include "core/SysResManager.h"
#include "engine/BaseFunc.h"
#include "platform/Alert.h"
#include "platform/Paths.h"

int g_interfaceOrientation = 0;
bool g_bSysEnterGame = false;
std::string g_strCurNSFlatFormOp;

namespace {

class CAppShellServices : public IShellServices {
 public:
  void EnterGameCenter() override { app::CNotificationCenter::Default().Post("EnterGameCenter"); }
  void EnterRvUserFeedBack() override { app::CNotificationCenter::Default().Post("EnterUserFeedBack"); }
  void RegisterNewRole() override { app::CNotificationCenter::Default().Post("RegisterNewRole"); }
  void EnterRvPlatForm() override {
    if (get_VerLanguageType() != 0) app::CNotificationCenter::Default().Post("EnterPlanForm");
  }
  void EnterRvRecharge() override { g_strCurNSFlatFormOp = "EnterRecharge"; }
};

}  // namespace

void InstallAppServices() {
  // Static because the game is handed its address, which must stay valid after this function
  // returns.
  static CAppShellServices services;
  SetShellServices(&services);
  // Alerts no window shows go to the day's log.
  platform::SetAlertLog([](const char* line) { LogMsg("%s", line); });
}

void ReLoadGameCenter() {}

const char* getAppCurPath() {
  // The static string keeps the returned pointer valid after the call; the next call assigns it
  // again, so callers should copy what they keep.
  static std::string path;
  path = platform::BundleDir();
  return path.c_str();
}

const char* getAppDocPath() {
  static std::string path;
  path = platform::DocumentsDir();
  return path.c_str();
}

CMyPos CGPointToMyPos(float x, float y) {
  const int width = getSysResManager()->getScreenWidth();
  const int height = getSysResManager()->getScreenHeight();
  // On a 1024x768 screen, view point (100.5, 200) becomes (200, 667) here and (824, 100) in the
  // other orientations.
  if (g_interfaceOrientation == 3) return CMyPos{static_cast<int>(y), static_cast<int>(height - x)};
  return CMyPos{static_cast<int>(width - y), static_cast<int>(x)};
}
