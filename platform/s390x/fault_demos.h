// The faults of runtime-fault-demo that are this processor's own. IBM Z
// traps an integer division by zero (a fixed-point-divide exception) and,
// with the masks that resetFpu sets, a floating-point division by zero, an
// overflow and an invalid operation, each at its instruction: there is no
// pending trap to raise later. It has no probe. A fixed-point overflow
// traps only where a program sets the PSW's program mask for it, which no
// compiler does (and qemu-user ignores); INTO and BOUND are x86's.
//
// Nor has it a breakpoint trap of its own: a debugger plants the invalid
// operation 0x0001, which the kernel turns into SIGTRAP only for a traced
// program, and into SIGILL otherwise; the demo names the breakpoint as not
// raised.
#pragma once

#include "platform/fault_demo_table.h"

namespace demo {

// Linux finds its signal handlers without unwinding the stack.
constexpr bool handlersFoundByUnwinding = false;

// The breakpoint a debugger plants (never run: not raised here).
#define DEMO_BREAKPOINT() asm volatile(".short 0x0001")

// A floating-point trap is raised at its instruction, never later.
#define DEMO_RAISE_PENDING_FLOAT_TRAP() ((void)0)

inline void refuseTheProbe() {}

inline void illegalInstruction() { asm volatile(".short 0x0000"); }
// The control registers, which only the supervisor may read.
inline void privilegedInstruction() {
    unsigned long control;
    asm volatile("stctg %%c0, %%c0, %0" : "=Q"(control));
}

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("lghi %%r15, 0x1000\n\tlg %%r2, 0(%%r15)" ::: "r2");
    __builtin_unreachable();
}

inline const OwnFault ownFaults[] = {{nullptr, nullptr}};
inline const char* const notRaisedHere[] = {"sse-probe-refused", "integer-overflow", "array-bounds",
                                            "breakpoint", nullptr};

}  // namespace demo
