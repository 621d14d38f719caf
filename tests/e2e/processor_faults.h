// What the processor of this build raises. AArch64 and RISC-V give no
// trap for an integer division by zero, raise no floating-point traps and
// have no probe; only 32-bit x86 has INTO and BOUND. runtime-fault-demo
// names a fault that the processor cannot raise on standard error and ends
// with status 3, without a report.
#pragma once

#if defined(__aarch64__) || defined(__riscv)
constexpr bool arithmeticTraps = false;
#else
constexpr bool arithmeticTraps = true;
#endif
#if defined(__i386__)
constexpr bool overflowAndBoundsTrap = true;
#else
constexpr bool overflowAndBoundsTrap = false;
#endif
constexpr int notRaisedStatus = 3;
