// Reads arbitrary text as each of the resource database's configuration
// files and asks what they hold.
#include <cstdint>
#include <string>

#include "engine/ResTextConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CResTextConfig config;
  config.ParseImmediate(text);
  config.ParseActionTransition(text, "ini/actiontransition.ini");
  config.ParseDetailMesh(text);
  config.ParseMotionBuffer(text);
  uint32_t total = config.GetActionTransitionTime(1, 2);
  total += config.IsImmediate("mesh", 1) ? 1 : 0;
  if (const DETAIL_INFO* info = config.GetDetailMesh(1)) total += info->dwValue[0];
  total += config.IsBufferMotion("a") ? 1 : 0;
  volatile uint32_t sink = total;
  (void)sink;
  return 0;
}
