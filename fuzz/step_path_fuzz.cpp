// Splits arbitrary text as a replay step's path ("3_4/6_7"): never more
// crossings than pieces between slashes, and a piece whose two parts are
// plain numbers gives exactly those numbers.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/BattleSceneController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<step_pos> path;
  CBattleSceneController::ParseStepPath(text, path);
  size_t slashes = 0;
  for (char c : text) slashes += c == '/' ? 1 : 0;
  if (path.size() > slashes + 1) std::abort();
  // A path made of small numbers comes back as written.
  std::vector<step_pos> again;
  std::string written;
  for (const step_pos& p : path) {
    if (p.x < -100000 || p.x > 100000 || p.y < -100000 || p.y > 100000) return 0;
    written += (written.empty() ? "" : "/") + std::to_string(p.x) + "_" + std::to_string(p.y);
  }
  CBattleSceneController::ParseStepPath(written, again);
  if (again.size() != path.size()) std::abort();
  for (size_t i = 0; i < path.size(); ++i) {
    if (again[i].x != path[i].x || again[i].y != path[i].y) std::abort();
  }
  return 0;
}
