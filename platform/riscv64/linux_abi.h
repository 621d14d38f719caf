// What Linux does its own way on RISC-V, for platform/linux/kernel.h.
#pragma once

#include <asm/sigcontext.h>
#include <asm/signal.h>
#include <asm/ucontext.h>

#include <cstdint>

#include "platform/linux/generic_abi.h"

namespace platform::linux_abi {

// The kernel's own struct sigaction (no restorer field on RISC-V); the C
// library's has another layout.
using KernelSigaction = struct sigaction;
constexpr long kernelSigsetSize = 8;

// The kernel returns from a handler through its own trampoline.
inline void setRestorer(KernelSigaction&) {}

using KernelContext = struct ucontext;
inline auto& instructionPointerOf(KernelContext* context) { return context->uc_mcontext.sc_regs.pc; }
inline auto& stackPointerOf(KernelContext* context) { return context->uc_mcontext.sc_regs.sp; }
inline auto& framePointerOf(KernelContext* context) { return context->uc_mcontext.sc_regs.s0; }

// An instruction that user mode may not run is an illegal instruction there.
constexpr int privilegedSignal = SIGILL;

// After a breakpoint trap (ebreak) the kernel reports the instruction itself.
constexpr std::uintptr_t breakpointTrapAdvance = 0;
inline std::uint32_t statusFromTrap(const KernelContext*) { return 0; }

}  // namespace platform::linux_abi
