#pragma once
// A stand-in dialog that keeps every (code, integer parameter) it is given.
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/MyDialog.h"

namespace testsupport {

class RecordingParamDialog : public CMyDialog {
 public:
  void SetParam(int code, void* data) override {
    params.emplace_back(code, static_cast<int>(reinterpret_cast<intptr_t>(data)));
  }
  std::vector<std::pair<int, int>> params;
};

}  // namespace testsupport
