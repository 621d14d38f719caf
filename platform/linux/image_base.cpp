#include "platform/platform.h"

// Set by the linker at the first byte of the executable's image.
extern "C" char __executable_start;

namespace platform {

std::uintptr_t imageBase() { return reinterpret_cast<std::uintptr_t>(&__executable_start); }

}  // namespace platform
