// The faults of runtime-fault-demo that are this processor's own. An
// integer division by zero gives zero here, and the processors users have
// raise no floating-point traps.
#pragma once

#include "platform/fault_demos_without_traps.h"

namespace demo {

// A macro, so that the report names the routine the breakpoint is in.
#define DEMO_BREAKPOINT() asm volatile("brk #0")

inline void illegalInstruction() { asm volatile("udf #0"); }
// The system control register of the kernel, which user mode may not read.
inline void privilegedInstruction() { asm volatile("mrs x0, sctlr_el1" ::: "x0"); }

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("mov x9, #0x1000\n\tmov sp, x9\n\tldr x0, [sp]" ::: "x9", "x0");
    __builtin_unreachable();
}

}  // namespace demo
