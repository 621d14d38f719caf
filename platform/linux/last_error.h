// The Windows error number of the last failed call, kept for GetLastError.
#pragma once

#include "platform/platform.h"

namespace platform::linuxos {

extern Dword lastError;

// Which direction failed matters for EIO: a read fault and a write fault
// are different Windows errors.
enum class Direction { reading, writing, other };

// errorNumber is a Linux error number: the negated result of a failed call.
// Out of line, so that the calls that fail seldom stay small where they
// succeed.
__attribute__((noinline)) Dword windowsErrorFor(int errorNumber, Direction direction);

}  // namespace platform::linuxos
