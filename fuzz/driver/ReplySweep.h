#pragma once
// The reply sweep of the seed driver (see ReplySweep.cpp).
#include <cstddef>
#include <cstdint>

namespace reply_sweep {

using Target = int (*)(const uint8_t* data, size_t size);

// argv: PART PARTS PER_MILLE SCRIPT...; 0 when every input ran, 1 when a
// script cannot be read, 2 on a wrong call.
int Run(Target run, const char* name, int argc, char** argv);

}  // namespace reply_sweep
