#include "core/net/NetLog.h"

#include <cstdarg>
#include <cstdio>

void NetLog(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  std::fprintf(stdout, "%s\n", line);
  std::fflush(stdout);
}
