#include "engine/SoftCheck.h"

bool SoftCheckFailed(const char* expression, const char* file, int line) {
  // The stars are GB18030 "★" (A1 EF), as every engine log line has them:
  // not a language text, the log's own marks.
  LogMsg("\xA1\xEF" "IF_NOT(%s)" "\xA1\xEF in %s, %d", expression, file, line);
  return true;
}
