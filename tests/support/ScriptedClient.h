#pragma once
// The network client pointed at a running scripted server, the way the
// end-to-end tests start: service addresses, then passport and login.
#include <string>

#include "ScriptedServer.h"

namespace testsupport {

// Writes the server's address under every service key of [net] in the
// documents folder's client.ini (extraNet: further "[net]" lines, each
// ending in a newline), reloads the settings and readies the client.
bool UseScriptedServer(const ScriptedServer& server, const std::string& extraNet = "");
// Asks the passport for "player" and logs in to the server's game port;
// true once the connection is up (within ten seconds).
bool LoginToScriptedServer(const ScriptedServer& server);

}  // namespace testsupport
