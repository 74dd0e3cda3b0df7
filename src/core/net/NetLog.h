#pragma once
// Console lines of the network client. Callers pass no secret: no key,
// password, passport id or login body is ever printed.

void NetLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
