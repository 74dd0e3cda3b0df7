/*
 * Forwards each call made through GetGameAppHooks to the loading layer, the guide, the screen
 * notices or a registered message box function. SetGameAppHooks can swap the whole set, while
 * SetSysMessageBoxHook fills in only the box that the default set uses.
 */
#include "core/GameAppHooks.h"

#include "core/GameGuide.h"
#include "core/ScreenUserMsg.h"
#include "core/scenes/LoadingLayer.h"

namespace {

// Constant-initialised, so a registration made by another file's static initialiser is not
// overwritten later.
SysMessageBoxHook g_messageBox = nullptr;
int g_messageBoxDialog = 0;

// The parts the program has: the loading layer, the beginner guide, the
// shared message box and the on-screen notices.
class CGameAppParts : public IGameAppHooks {
 public:
  void LoadingInit() override { getLoadingLayer()->Init(); }
  void LoadingProcess() override { getLoadingLayer()->process(nullptr); }
  bool LoadingIsLocked() override { return getLoadingLayer()->isLocked(); }
  void LoadingStart(int timeoutMs) override { getLoadingLayer()->startLoading(timeoutMs); }
  void LoadingEnd() override { getLoadingLayer()->endLoading(); }
  void LoadingRender() override { getLoadingLayer()->render(); }
  // The first guide call constructs the guide, which creates its dialog through GetUI and reads
  // its script.
  bool GuideProcess(TOUCH_EVENT_INFO& event) override { return getCGameGuide()->Process(event); }
  bool GuideIsLocking() override { return getCGameGuide()->isLocking(); }
  // The guide ignores null and casts the rest to Json::Value, so pass a pointer to one.
  void GuideNewNetPackage(void* packet) override { getCGameGuide()->newNetPackage(packet); }
  void GuideRender() override { getCGameGuide()->Render(); }
  std::vector<K5_RECT> GuideHintBoxes() override { return getCGameGuide()->HintBoxes(); }
  int SysMessageBox(const char* text, int mode, IMessageBoxDelegate* delegate, const char* okText,
                    const char* cancelText) override {
    return g_messageBox ? g_messageBox(text, mode, delegate, okText, cancelText) : 0;
  }
  void CheckScreenMsg() override { CScreenUserMsg::GetInstance()->CheckScreenMsg(); }
  void ShowScreenMsg() override { CScreenUserMsg::GetInstance()->ShowScreenMsg(); }
};

CGameAppParts g_defaultHooks;
IGameAppHooks* g_hooks = &g_defaultHooks;

}  // namespace

// The guide hides its hints while the dialog with this id is visible; 0 turns that check off.
void SetSysMessageBoxHook(SysMessageBoxHook box, int dialogId) {
  g_messageBox = box;
  g_messageBoxDialog = dialogId;
}

int SysMessageBoxDialogId() { return g_messageBoxDialog; }

// Null falls back to the default set, so g_hooks stays dereferenceable; the pointer is borrowed,
// not owned.
void SetGameAppHooks(IGameAppHooks* hooks) { g_hooks = hooks ? hooks : &g_defaultHooks; }

IGameAppHooks& GetGameAppHooks() { return *g_hooks; }
