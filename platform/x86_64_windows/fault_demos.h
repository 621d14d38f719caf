// The faults of runtime-fault-demo that are this processor's own.
#pragma once

#include "platform/x86/runtime/fault_demos_x86_64.h"

namespace demo {

// Windows x64 finds the exception filter by unwinding the real stack.
constexpr bool handlersFoundByUnwinding = true;

}  // namespace demo
