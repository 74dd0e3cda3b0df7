#pragma once
// Web pages go to the desktop's browser: the address is handed over as one
// argument of a program started without a shell, and only http and https
// addresses are handed over at all.
#include <string>

namespace platform {

// An http or https address with a host and no blanks or control characters.
bool IsWebAddress(const std::string& url);

// Starts the desktop's opener with the address; false (and nothing started)
// for an address IsWebAddress refuses or when the opener cannot start.
bool OpenInBrowser(const std::string& url);

}  // namespace platform
