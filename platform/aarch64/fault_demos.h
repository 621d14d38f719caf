// The faults of runtime-fault-demo that are this processor's own.
#pragma once

#include "platform/fault_demo_table.h"

namespace demo {

constexpr bool handlersFoundByUnwinding = false;

// A macro, so that the report names the routine the breakpoint is in.
#define DEMO_BREAKPOINT() asm volatile("brk #0")

inline void illegalInstruction() { asm volatile("udf #0"); }
// The system control register of the kernel, which user mode may not read.
inline void privilegedInstruction() { asm volatile("mrs x0, sctlr_el1" ::: "x0"); }
#define DEMO_RAISE_PENDING_FLOAT_TRAP() ((void)0)

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("mov x9, #0x1000\n\tmov sp, x9\n\tldr x0, [sp]" ::: "x9", "x0");
    __builtin_unreachable();
}

inline void refuseTheProbe() {}

// An integer division by zero gives zero, floating-point traps are not
// raised by the processors users have, and there is no probe.
inline const OwnFault ownFaults[] = {{nullptr, nullptr}};
inline const char* const notRaisedHere[] = {
    "divide-by-zero", "float-divide-by-zero", "float-overflow", "float-invalid",
    "sse-probe-refused", "integer-overflow", "array-bounds", nullptr};

}  // namespace demo
