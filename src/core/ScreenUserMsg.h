#pragma once
// Short notices (system and channel chat lines) shown one at a time over the
// world scenes, five seconds each, in a translucent box at the left edge.
// Any thread may add a notice; the frame loop advances and draws them.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct struUserMsg {
  bool bShowing = false;
  std::vector<std::wstring> lines;
  uint32_t uStartTime = 0;  // TimeGetTime when it was put on screen
  uint32_t uColour = 0;     // ARGB
};

class CScreenUserMsg {
 public:
  static const size_t kMaxPending = 50;
  static const uint32_t kShowMs = 5000;
  static constexpr size_t kLineChars = 38;
  // A longer chat line shows its start in this many lines, the last ending
  // in an ellipsis: the rest is on the chat view's page.
  static constexpr size_t kMaxLines = 4;

  static CScreenUserMsg* GetInstance();

  // Strips the chat markup and queues the text; a text that is not valid
  // UTF-8 is dropped. A full queue drops its oldest notice.
  void AddScreenMsg(const char* text, unsigned colour);
  // Every update: the next notice once the current one has had its time.
  void CheckScreenMsg();
  // Puts the next pending notice on screen; whether one is showing.
  bool GetScreenMsg();
  // Every frame: draws the notice on screen.
  void ShowScreenMsg();

  // Each replaces every (non-greedy) match by its visible text.
  static void TrimColorInfo(std::string& text);
  static void TrimHtmlFont(std::string& text);
  static void TrimHtmlHref(std::string& text);

  const struUserMsg& Current() const { return m_current; }
  size_t PendingCount();
  // Empties the queue and the screen.
  void Reset();

 private:
  std::mutex m_lock;
  std::deque<std::pair<std::wstring, uint32_t>> m_pending;
  struUserMsg m_current;
};
