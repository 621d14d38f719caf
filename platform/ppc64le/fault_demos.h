// The faults of runtime-fault-demo that are this processor's own. An
// integer division by zero gives an undefined value here without a trap,
// and floating-point traps stay off (platform/ppc64le/fpu.cpp says why).
#pragma once

#include "platform/fault_demos_without_traps.h"

namespace demo {

// A macro, so that the report names the routine the breakpoint is in. The
// unconditional trap (tw 31, 0, 0), which Linux reports as a breakpoint.
#define DEMO_BREAKPOINT() asm volatile("trap")

// Primary opcode 0 is no instruction.
inline void illegalInstruction() { asm volatile(".long 0"); }
// The machine state register, which user mode may not read.
inline void privilegedInstruction() { asm volatile("mfmsr 3" ::: "r3"); }

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("li 1, 0x1000\n\tld 3, 0(1)" ::: "r3");
    __builtin_unreachable();
}

}  // namespace demo
