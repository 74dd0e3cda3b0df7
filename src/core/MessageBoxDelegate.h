#pragma once
// The answer of the shared message box: called once per answered box with
// the message id the box call returned and 1 for confirm or 0 for cancel.
// Dialogs, scenes and the game object implement it.
class IMessageBoxDelegate {
 public:
  virtual ~IMessageBoxDelegate() = default;
  virtual void MessageBoxCallBack(int msgId, int button) = 0;
};
