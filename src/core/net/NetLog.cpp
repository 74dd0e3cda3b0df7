#include "core/net/NetLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/BaseFunc.h"

void NetLog(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  // The day's log file, never the console a player reads.
  LogMsg("%s", line);
}
