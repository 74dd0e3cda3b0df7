#pragma once
// What the nation windows' tests share: the scripted server of the hero
// screen's tests (one per suite, requests since a mark), the drawing device
// so that the flag sprites have pictures, the player's rights set before the
// window is built, and recording stand-ins for the pages other areas build.
#include <json/json.h>

#include <memory>
#include <vector>

#include "../heroes/HeroTestSupport.h"
#include "EngineDevice.h"
#include "RecordingParamDialog.h"
#include "ScopedDialogBuilder.h"
#include "TestRoot.h"
#include "core/GlobalData.h"
#include "core/SpriteManage.h"
#include "engine/GameDataSet.h"
#include "core/GameApp.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/Clock.h"
#include "ui/CtrlImage.h"
#include "ui/MySprite.h"

namespace nationtest {

using herotest::Alert;
using herotest::ClearAlert;
using herotest::Reply;

inline void SetRights(int droit) {
  Vela_GLOBAL_DATA::s_CurUser.iDroit = droit;
  Vela_GLOBAL_DATA::s_CurUser.bKing = droit == 9;
}

// Recording stand-ins registered under a list of dialog ids for the life
// of the object.
class PageDoubles {
 public:
  explicit PageDoubles(const std::vector<int>& ids) {
    for (int id : ids) m_scopes.push_back(std::make_unique<Scope>(id));
  }
  testsupport::RecordingParamDialog* Get(int id) const {
    for (const auto& scope : m_scopes) {
      if (scope->id == id) return scope->dialog.Get();
    }
    return nullptr;
  }

 private:
  struct Scope {
    explicit Scope(int dialogId) : id(dialogId), dialog(dialogId) {}
    int id;
    testsupport::ScopedTestDialog<testsupport::RecordingParamDialog> dialog;
  };
  std::vector<std::unique_ptr<Scope>> m_scopes;
};

// The source rectangle an image shows of a sprite frame, as the dialogs set
// it (sprite frames end inclusive, images one past).
inline bool ShowsFrame(const CCtrlImage& image, int spriteId, int frame) {
  CMySprite* sprite = GetSpriteManage()->GetSpriteViaID(spriteId);
  tagRECT want{0, 0, 0, 0};
  if (!sprite || !sprite->GetFrameRect(frame, &want)) return false;
  return image.m_pImage == sprite->GetImageObj() && image.m_rcSrc.left == want.left &&
         image.m_rcSrc.top == want.top && image.m_rcSrc.right == want.right + 1 &&
         image.m_rcSrc.bottom == want.bottom + 1;
}

// A suite with the scripted server (or without) and the drawing device.
template <bool kServer>
class SuiteT : public herotest::ServerSuiteT<kServer> {
 protected:
  static void SetUpTestSuite() {
    s_art = testsupport::StartEngineDevice();
    if (s_art) GameDataSetQuery()->Init(testsupport::AppDir().c_str());
    // The game object before the connection: made on the first alert
    // otherwise, it would activate the login scene then, closing the
    // windows under test, and set the connection's state back.
    CDlgServerInsideBg::s_startDownload = [] {};
    getGameApp();
    herotest::ServerSuiteT<kServer>::SetUpTestSuite();
  }
  void SetUp() override {
    herotest::ServerSuiteT<kServer>::SetUp();
    ASSERT_TRUE(s_art);
    platform::ClockUseManual(1000, 0);
    ClearAlert();
    SetRights(9);
  }
  void TearDown() override { platform::ClockUseReal(); }

  // Hands queued replies to the dialogs until the result of op c_op has
  // gone (other results pass on the way).
  bool DeliverResult(int cop, int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      Json::Value v;
      if (testsupport::NetCenter().read_FrontNetData(v)) {
        testsupport::NetCenter().remove_FrontNetData();
        GetUI()->newNetPackage(&v);
        if (jsonget::Int(v, "op") == 104 && jsonget::Int(v, "c_op") == cop) return true;
        continue;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // The shared message box and an answer to it.
  static CDlgSysMessageBox* Box() {
    const int handle = GetUI()->CreateDialog(CDlgSysMessageBox::IDD, 0);
    return dynamic_cast<CDlgSysMessageBox*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  }

  static inline bool s_art = false;
  hudtest::Screen screen;
};

using ServerSuite = SuiteT<true>;
using ArtSuite = SuiteT<false>;

}  // namespace nationtest
