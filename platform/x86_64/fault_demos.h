// The faults of runtime-fault-demo that are this processor's own.
#pragma once

#include "platform/x86/runtime/fault_demos_x86_64.h"

namespace demo {

// Linux finds its signal handlers without unwinding the stack.
constexpr bool handlersFoundByUnwinding = false;

}  // namespace demo
