#pragma once
// What the game object needs of the parts around it that are built on their
// own: the loading overlay of a pending request, the new-player guide, the
// on-screen notices and the shared message box. Each part is reached through
// this set. The interface itself does nothing (the overlay never locks, the
// guide takes no touch, no box is shown); the default set hands the loading
// calls to the game's loading layer, the guide calls to the beginner guide and
// the box to the shared message box. Main thread only, but for LoadingEnd,
// which the network client calls from any thread.
#include <vector>

#include "core/SysEvents.h"
#include "engine/K5Types.h"

class IMessageBoxDelegate;

class IGameAppHooks {
 public:
  virtual ~IGameAppHooks() = default;

  virtual void LoadingInit() {}
  // The request time-out check, once per frame.
  virtual void LoadingProcess() {}
  // A request waits for its reply: touches are held back.
  virtual bool LoadingIsLocked() { return false; }
  virtual void LoadingStart(int timeoutMs) { (void)timeoutMs; }
  virtual void LoadingEnd() {}
  virtual void LoadingRender() {}

  // True when the guide took the touch.
  virtual bool GuideProcess(TOUCH_EVENT_INFO& event) {
    (void)event;
    return false;
  }
  // True while the guide holds the screen (no pinch then).
  virtual bool GuideIsLocking() { return false; }
  virtual void GuideNewNetPackage(void* packet) { (void)packet; }
  virtual void GuideRender() {}
  // The screen boxes of the guide's hints shown now.
  virtual std::vector<K5_RECT> GuideHintBoxes() { return {}; }

  virtual void CheckScreenMsg() {}
  virtual void ShowScreenMsg() {}

  // The shared modal message box (texts UTF-8, null button texts mean the
  // defaults); the new message id, 0 when no box could be shown.
  virtual int SysMessageBox(const char* text, int mode, IMessageBoxDelegate* delegate, const char* okText,
                            const char* cancelText) {
    (void)text;
    (void)mode;
    (void)delegate;
    (void)okText;
    (void)cancelText;
    return 0;
  }
};

// The shared message box the default set hands its boxes to, and the id of
// the dialog that shows it. The part that draws the box sets them as the
// program starts; until then the default set shows none (0) and the id is 0.
using SysMessageBoxHook = int (*)(const char* text, int mode, IMessageBoxDelegate* delegate, const char* okText,
                                  const char* cancelText);
void SetSysMessageBoxHook(SysMessageBoxHook box, int dialogId);
int SysMessageBoxDialogId();

// Null restores the default set. The set must outlive its use.
void SetGameAppHooks(IGameAppHooks* hooks);
IGameAppHooks& GetGameAppHooks();
