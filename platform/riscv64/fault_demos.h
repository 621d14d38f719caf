// The faults of runtime-fault-demo that are this processor's own. An
// integer division by zero gives all ones here, and RISC-V has no
// floating-point traps.
#pragma once

#include "platform/fault_demos_without_traps.h"

namespace demo {

// A macro, so that the report names the routine the breakpoint is in.
#define DEMO_BREAKPOINT() asm volatile("ebreak")

inline void illegalInstruction() { asm volatile("unimp"); }
// The supervisor's status register, which user mode may not read.
inline void privilegedInstruction() { asm volatile("csrr a0, sstatus" ::: "a0"); }

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("li sp, 0x1000\n\tld a0, 0(sp)" ::: "a0");
    __builtin_unreachable();
}

}  // namespace demo
