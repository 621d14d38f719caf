// The faults of runtime-fault-demo that are this processor's own.
#pragma once

#include "platform/fault_demo_table.h"

namespace demo {

constexpr bool handlersFoundByUnwinding = false;

// A macro, so that the report names the routine the breakpoint is in.
#define DEMO_BREAKPOINT() asm volatile("ebreak")

inline void illegalInstruction() { asm volatile("unimp"); }
// The supervisor's status register, which user mode may not read.
inline void privilegedInstruction() { asm volatile("csrr a0, sstatus" ::: "a0"); }
#define DEMO_RAISE_PENDING_FLOAT_TRAP() ((void)0)

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("li sp, 0x1000\n\tld a0, 0(sp)" ::: "a0");
    __builtin_unreachable();
}

inline void refuseTheProbe() {}

// An integer division by zero gives all ones, RISC-V has no floating-point
// traps, and there is no probe.
inline const OwnFault ownFaults[] = {{nullptr, nullptr}};
inline const char* const notRaisedHere[] = {
    "divide-by-zero", "float-divide-by-zero", "float-overflow", "float-invalid",
    "sse-probe-refused", "integer-overflow", "array-bounds", nullptr};

}  // namespace demo
