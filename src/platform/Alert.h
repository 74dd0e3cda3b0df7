#pragma once
// A small alert with one button. In a window it is a modal message box;
// without one (headless runs, tests) the message goes to the log and the
// button counts as pressed at once.
#include <functional>
#include <string>

namespace platform {

// Shows the message and calls onButton once the button was pressed.
void ShowAlert(const std::string& message, const std::string& button, const std::function<void()>& onButton);

// Where an alert that no window shows is written, one line each; standard
// error until the program sets its log. Null restores standard error.
void SetAlertLog(void (*log)(const char* line));

}  // namespace platform
