// The instructions of runtime-fault-demo that x86 (32- and 64-bit) shares.
#pragma once

namespace demo {

// A macro, so that the report names the routine the breakpoint is in.
#define DEMO_BREAKPOINT() asm volatile("int3")

inline void illegalInstruction() { asm volatile("ud2"); }
inline void privilegedInstruction() { asm volatile("hlt"); }
// x87 arithmetic reports a trap at the next floating-point instruction. A
// macro: the instruction follows the fault's call, and an inline routine
// there would be what the report's caller line names.
#define DEMO_RAISE_PENDING_FLOAT_TRAP() asm volatile("fwait")

}  // namespace demo
