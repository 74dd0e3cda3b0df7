#pragma once
// Test seams for what a player is told: every floating alert shown (also
// those a later alert replaced at once), and the shared message box
// answered by script instead of by a tap.
#include <deque>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "core/MessageBoxDelegate.h"
#include "hud/DlgSysMessageBox.h"

namespace testsupport {

// Records the alerts shown while it lives, as UTF-8, in order.
class AlertRecord {
 public:
  AlertRecord() { SetUsrAlertRecord(&texts); }
  ~AlertRecord() { SetUsrAlertRecord(nullptr); }
  AlertRecord(const AlertRecord&) = delete;
  AlertRecord& operator=(const AlertRecord&) = delete;

  std::vector<std::string> texts;
};

// Takes every shared message box while it lives: the box is kept, not
// shown, and answered when the test says so, with the button it scripts
// (1 confirm, 0 cancel), through the delegate the opener gave.
class ScriptedMessageBox : public ISysMessageBoxAnswerer {
 public:
  struct Box {
    int msgId = 0;
    std::string text;
    int mode = 0;
    IMessageBoxDelegate* delegate = nullptr;
    int answer = -1;  // -1 until answered
  };

  ScriptedMessageBox() { SetSysMessageBoxAnswerer(this); }
  ~ScriptedMessageBox() override { SetSysMessageBoxAnswerer(nullptr); }
  ScriptedMessageBox(const ScriptedMessageBox&) = delete;
  ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

  void OnMessageBox(int msgId, const char* text, int mode, IMessageBoxDelegate* delegate) override {
    boxes.push_back(Box{msgId, text, mode, delegate, -1});
  }

  // Answers the oldest box not answered yet; false when there is none. An
  // answer may open the next box, which waits for the next call.
  bool Answer(int button) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].answer >= 0) continue;
      boxes[i].answer = button;
      const Box box = boxes[i];  // the callback may append
      if (box.delegate) box.delegate->MessageBoxCallBack(box.msgId, button);
      return true;
    }
    return false;
  }

  std::deque<Box> boxes;
};

}  // namespace testsupport
