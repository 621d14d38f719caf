// What the processor of this build raises. AArch64 and RISC-V give no
// trap for an integer division by zero, raise no floating-point traps and
// have no probe; 32-bit x86 has INTO and BOUND, MIPS the add that traps on
// an overflow but no bounds instruction and no probe. runtime-fault-demo
// names a fault that the processor cannot raise on standard error and ends
// with status 3, without a report.
#pragma once

#if defined(__aarch64__) || defined(__riscv)
constexpr bool arithmeticTraps = false;
#else
constexpr bool arithmeticTraps = true;
#endif
#if defined(__i386__) || defined(__mips__)
constexpr bool overflowTrap = true;
#else
constexpr bool overflowTrap = false;
#endif
#if defined(__i386__)
constexpr bool boundsTrap = true;
#else
constexpr bool boundsTrap = false;
#endif
#if defined(__x86_64__) || defined(__i386__)
constexpr bool sseProbe = true;
#else
constexpr bool sseProbe = false;
#endif
constexpr int notRaisedStatus = 3;
