// The faults of runtime-fault-demo that are this processor's own. MIPS
// traps a signed overflow of add, the compiler guards every integer
// division with a trap (teq), and the floating-point unit traps as
// resetFpu enables it. It has no SSE probe and no bounds instruction.
//
// An unaligned load or store is no fault here: the Linux kernel finishes
// it in software by default, and qemu-user does it in place, so the demo
// has nothing to show for it.
#pragma once

#include "platform/fault_demo_table.h"

namespace demo {

// Linux finds its signal handlers without unwinding the stack.
constexpr bool handlersFoundByUnwinding = false;

// A floating-point trap is raised by the instruction itself, never later.
#define DEMO_RAISE_PENDING_FLOAT_TRAP() ((void)0)

// A macro, so that the report names the routine the breakpoint is in.
#define DEMO_BREAKPOINT() asm volatile("break")

// Opcode 0x3B: reserved in every MIPS32 and MIPS64 up to release 5, which
// Debian's systems are.
inline void illegalInstruction() { asm volatile(".word 0xEC000000"); }
// The status register of coprocessor 0, which user mode may not read.
inline void privilegedInstruction() { asm volatile("mfc0 $2, $12" ::: "$2"); }

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("li $sp, 0x1000\n\tlw $2, 0($sp)" ::: "$2");
    __builtin_unreachable();
}

inline void refuseTheProbe() {}

// add, unlike addu, traps when the signed 32-bit sum overflows.
__attribute__((noinline)) inline void integerOverflow() {
    touch();
    asm volatile("li $2, 0x7fffffff\n\t"
                 "li $3, 1\n\t"
                 "add $2, $2, $3"
                 :
                 :
                 : "$2", "$3");
    touch();
}

inline const OwnFault ownFaults[] = {
    {"integer-overflow", integerOverflow, "add with a signed overflow: 215"}, {nullptr, nullptr}};
inline const char* const notRaisedHere[] = {"sse-probe-refused", "array-bounds", nullptr};

}  // namespace demo
