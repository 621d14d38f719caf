// The instructions of runtime-fault-demo that x86 (32- and 64-bit) shares.
#pragma once

namespace demo {

// A macro, so that the report names the routine the breakpoint is in.
#define DEMO_BREAKPOINT() asm volatile("int3")

// Macros too, so that the instruction is the caller's own: for a PE image
// GCC's link-time optimisation writes the debugging information of inlined
// code without the routine's name, and addr2line could name none there.
#define DEMO_ILLEGAL_INSTRUCTION() asm volatile("ud2")
#define DEMO_PRIVILEGED_INSTRUCTION() asm volatile("hlt")
// x87 arithmetic reports a trap at the next floating-point instruction. A
// macro: the instruction follows the fault's call, and an inline routine
// there would be what the report's caller line names.
#define DEMO_RAISE_PENDING_FLOAT_TRAP() asm volatile("fwait")

}  // namespace demo
