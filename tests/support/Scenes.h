#pragma once
// Scenes for tests. The director owns every scene it takes, so a test hands
// its scenes over and keeps a pointer to use while they are registered;
// ScenesEnd ends them with the test, so that the next test of a suite that
// shares a process starts with none.
#include <memory>
#include <utility>

#include "core/SystemDirector.h"

namespace testsupport {

// A new scene registered with the director; null when the director refused
// it (it is gone then).
template <typename Scene, typename... Args>
Scene* AddScene(Args&&... args) {
  auto scene = std::make_unique<Scene>(std::forward<Args>(args)...);
  Scene* kept = scene.get();
  return CSystemDirector::addScene(std::move(scene)) ? kept : nullptr;
}

// Ends the director's scenes when it goes: a fixture's member, declared
// after whatever its scenes use, so that the scenes end first.
class ScenesEnd {
 public:
  ScenesEnd() = default;
  ~ScenesEnd() { CSystemDirector::endScenes(); }
  ScenesEnd(const ScenesEnd&) = delete;
  ScenesEnd& operator=(const ScenesEnd&) = delete;
};

}  // namespace testsupport
