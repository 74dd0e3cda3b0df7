/*
 * Formats network log lines and hands them to the general log.
 */
#include "core/net/NetLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/BaseFunc.h"
#include "platform/ClientSettings.h"

namespace {

void WriteNetLine(const char* format, va_list args) {
  // A longer line is cut at 1,023 characters. The finished text is logged as an argument, so a
  // percent sign in it is not formatted again.
  char line[1024];
  vsnprintf(line, sizeof(line), format, args);
  // The day's log file, never the console a player reads.
  LogMsg("%s", line);
}

}  // namespace

void NetLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteNetLine(format, args);
  va_end(args);
}

void NetDebugLog(const char* format, ...) {
  if (GetClientSettings().GetInt("net", "DebugLog") != 1) return;
  va_list args;
  va_start(args, format);
  WriteNetLine(format, args);
  va_end(args);
}
