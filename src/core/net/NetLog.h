#pragma once
// Log lines of the network client, in the day's log file. Callers pass no
// secret and no personal text: no key, password, passport id, login body,
// account name or chat text is ever written.

void NetLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line for each message sent or received, for following a connection
// fault: written only while "DebugLog" of [net] is 1 (off by default), so
// that a player's log holds what went wrong rather than every packet.
void NetDebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
