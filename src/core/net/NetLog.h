#pragma once
// Log lines of the network client, in the day's log file. Callers pass no
// secret and no personal text: no key, password, passport id, login body,
// account name or chat text is ever written.

void NetLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
