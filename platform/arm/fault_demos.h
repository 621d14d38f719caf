// The faults of runtime-fault-demo that are this processor's own. An
// integer division by zero is the division helpers' failure
// (division_by_zero.cpp). The floating-point unit of armhf raises no traps
// (ARMv7-A's cores do not implement them) and armel's arithmetic is done
// in software without any; ARM has no overflow trap and no probe, nor
// INTO and BOUND.
#pragma once

#include "platform/fault_demo_table.h"

namespace demo {

// Linux finds its signal handlers without unwinding the stack.
constexpr bool handlersFoundByUnwinding = false;

// No floating-point trap is ever pending.
#define DEMO_RAISE_PENDING_FLOAT_TRAP() ((void)0)

inline void refuseTheProbe() {}

// A macro, so that the report names the routine the breakpoint is in. The
// word is the ARM-state breakpoint of Linux (the one debuggers plant), an
// undefined instruction that the kernel reports as a breakpoint trap.
#define DEMO_BREAKPOINT() asm volatile(".inst 0xe7f001f0")

// udf #0 (written as a word: the assembler of ARMv5TE has no udf).
inline void illegalInstruction() { asm volatile(".inst 0xe7f000f0"); }
// The system control register, which user mode may not read.
inline void privilegedInstruction() { asm volatile("mrc p15, 0, r0, c1, c0, 0" ::: "r0"); }

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("mov sp, #0x1000\n\tldr r0, [sp]" ::: "r0");
    __builtin_unreachable();
}

inline const OwnFault ownFaults[] = {{nullptr, nullptr}};
inline const char* const notRaisedHere[] = {
    "float-divide-by-zero", "float-overflow", "float-invalid", "sse-probe-refused",
    "integer-overflow",     "array-bounds",   nullptr};

}  // namespace demo
