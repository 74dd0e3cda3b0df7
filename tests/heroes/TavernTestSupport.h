#pragma once
// What the taverns' and the other hero windows' tests share: the engine's
// drawing device so that sprites and atlases have pictures, the manual
// clock, the scripted server once per suite (or none), and checks of the
// picture an image shows.
#include <gtest/gtest.h>

#include "EngineDevice.h"
#include "HeroTestSupport.h"
#include "TestRoot.h"
#include "core/SysEvents.h"
#include "core/SysResManager.h"
#include "engine/GameDataSet.h"
#include "heroes/HeroRecord.h"
#include "hud/DlgServerInsideBg.h"
#include "hud/DlgSysMessageBox.h"
#include "platform/Clock.h"
#include "ui/CtrlImage.h"
#include "ui/MySprite.h"

namespace taverntest {

template <bool kServer>
class SuiteT : public herotest::ServerSuiteT<kServer> {
 protected:
  static void SetUpTestSuite() {
    herotest::ServerSuiteT<kServer>::SetUpTestSuite();
    s_art = testsupport::StartEngineDevice();
    if (s_art) GameDataSetQuery()->Init(testsupport::AppDir().c_str());
  }
  void SetUp() override {
    herotest::ServerSuiteT<kServer>::SetUp();
    ASSERT_TRUE(s_art);
    platform::ClockUseManual(1000, 0);
    // The game object first: made on the first alert line, it starts the
    // login scene, which closes every dialog shown before.
    // The login scene would fetch the server list on a thread of its own, and
    // its answer ends whatever request wait a test has started.
    CDlgServerInsideBg::s_startDownload = [] {};
    getGameApp();
    herotest::ClearAlert();
  }
  void TearDown() override { platform::ClockUseReal(); }

  // The image shows that frame of the sprite catalogue's sprite.
  static bool ShowsSprite(const CCtrlImage& image, int spriteId, int frame) {
    CMySprite* sprite = HeroSpriteOf(spriteId);
    tagRECT want{0, 0, 0, 0};
    if (!sprite || !sprite->GetFrameRect(frame, &want)) return false;
    return image.m_pImage && image.m_pImage == sprite->GetImageObj() && image.m_rcSrc.left == want.left &&
           image.m_rcSrc.top == want.top && image.m_rcSrc.right == want.right + 1 &&
           image.m_rcSrc.bottom == want.bottom + 1;
  }
  // The image shows that frame of the sprite atlas.
  static bool ShowsAtlas(const CCtrlImage& image, unsigned atlas, int frame) {
    IImageObj* picture = nullptr;
    tagRECT want{0, 0, 0, 0};
    if (!getSysResManager()->getSpriteAtlasFrame(atlas, frame, picture, want) || !picture) return false;
    return image.m_pImage == picture && image.m_rcSrc.left == want.left && image.m_rcSrc.top == want.top &&
           image.m_rcSrc.right == want.right && image.m_rcSrc.bottom == want.bottom;
  }
  static void Press(CWndObject& wnd) { wnd.MouseDownHandler(&wnd, {0, 0}, nullptr); }
  static void Lift(CWndObject& wnd) { wnd.MouseUpHandler(&wnd, {0, 0}, nullptr); }
  static CDlgSysMessageBox* Box() {
    const int handle = GetUI()->CreateDialog(CDlgSysMessageBox::IDD, 0);
    return dynamic_cast<CDlgSysMessageBox*>(static_cast<CUI*>(GetUI())->GetDlg(handle));
  }
  // The last touch event the system saw: state and point.
  static void LastTouch(int state, int x, int y) {
    TOUCH_EVENT_INFO event;
    event.iTouchCount = 1;
    event.iState = state;
    TOUCHPOS_INFO pos;
    pos.posCur = {x, y};
    pos.posPrev = {x, y};
    event.vecTouchPos.push_back(pos);
    getSysEvents()->setLastTouchEvent(event);
  }
  // How many requests of op since the mark.
  int Count(int op) {
    int n = 0;
    for (const herotest::Request& r : this->Requests()) n += r.op == op ? 1 : 0;
    return n;
  }
  // Everything sent so far has reached the server; then the count of op.
  int Sent(int op) {
    this->Flush();
    return Count(op);
  }
  void Flush() {
    size_t before = 0;
    for (const herotest::Request& r : this->Requests()) before += r.op == 9 ? 1 : 0;
    getNetDataCenter()->SendOP(9, "{}");
    EXPECT_TRUE(this->WaitRequests(9, before + 1));
  }

  static inline bool s_art = false;
  hudtest::Screen screen;
};

using ServerSuite = SuiteT<true>;
using ArtSuite = SuiteT<false>;

}  // namespace taverntest
