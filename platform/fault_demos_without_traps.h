// For the fault_demos.h of a processor without arithmetic traps and
// without a probe (AArch64, RISC-V, 64-bit POWER): an integer division by zero gives a
// value, floating-point traps are not raised, and there is no SSE probe to
// refuse; nor INTO and BOUND. The demo names these faults as not raised.
#pragma once

#include "platform/fault_demo_table.h"

namespace demo {

// Linux finds its signal handlers without unwinding the stack.
constexpr bool handlersFoundByUnwinding = false;

// No floating-point trap is ever pending.
#define DEMO_RAISE_PENDING_FLOAT_TRAP() ((void)0)

inline void refuseTheProbe() {}

inline const OwnFault ownFaults[] = {{nullptr, nullptr}};
inline const char* const notRaisedHere[] = {
    "divide-by-zero", "float-divide-by-zero", "float-overflow", "float-invalid",
    "sse-probe-refused", "integer-overflow", "array-bounds", nullptr};

}  // namespace demo
