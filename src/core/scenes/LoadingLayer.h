#pragma once
// The request-wait overlay: while a request waits for its answer the layer
// locks touch input, shows a spinner in the middle of the screen once the
// wait passes half a second, and gives up after a time-out with a message.
#include <atomic>
#include <cstdint>
#include <memory>

#include "core/SysEvents.h"

class CMySprite;

class ILoadingLayer {
 public:
  virtual ~ILoadingLayer() = default;
  // Makes the spinner; clears the lock and the wait.
  virtual void Init() = 0;
  // Locks and arms the time-out. The wait already spent is kept: a request
  // sent while another is unanswered only replaces the time-out.
  virtual void startLoading(int timeoutMs) = 0;
  // Any thread: the answer came.
  virtual void endLoading() = 0;
  // The time-out check; the event is not used.
  virtual void process(TOUCH_EVENT_INFO* event) = 0;
  virtual void render() = 0;
  virtual bool isLocked() = 0;
  // The current wait times out silently.
  virtual void SetSysMessageBoxClose() = 0;
};

class CLoadingLayer : public ILoadingLayer {
 public:
  // Shows the time-out text (UTF-8) to the player.
  using TimeoutNotice = void (*)(const char* text);

  CLoadingLayer();
  ~CLoadingLayer() override;
  CLoadingLayer(const CLoadingLayer&) = delete;
  CLoadingLayer& operator=(const CLoadingLayer&) = delete;

  void Init() override;
  void startLoading(int timeoutMs) override;
  void endLoading() override;
  void process(TOUCH_EVENT_INFO* event) override;
  void render() override;
  bool isLocked() override { return m_bLocked.load(); }
  void SetSysMessageBoxClose() override { m_bShowMessage = false; }

  uint32_t ElapsedMs() const { return m_uElapsed; }
  CMySprite* Spinner() const { return m_pSprite.get(); }

  // The request time-out text.
  // The time-out notice ("the request timed out"), in the player's language.
  static constexpr int kTextTimeout = 57000990;
  static const char* TimeoutText();
  // Where the time-out text goes (the message box); null shows nothing.
  static void SetTimeoutNotice(TimeoutNotice notice);
  // Tells the player that a request timed out, as the layer's own time-out
  // does (for a wait the layer does not hold, such as the loading scene's).
  static void NotifyTimeout();

 private:
  std::unique_ptr<CMySprite> m_pSprite;
  std::atomic<bool> m_bLocked{false};
  int m_iTimeout = 0;
  uint32_t m_uElapsed = 0;
  uint32_t m_uLastTick = 0;
  bool m_bShowMessage = false;
};

ILoadingLayer* getLoadingLayer();
