// What Linux does its own way on RISC-V, for platform/linux/kernel.h.
#pragma once

#include <asm/sigcontext.h>
#include <asm/ucontext.h>

#include <cstdint>

#include "platform/linux/generic_abi.h"

namespace platform::linux_abi {

using KernelContext = struct ucontext;
inline auto& instructionPointerOf(KernelContext* context) { return context->uc_mcontext.sc_regs.pc; }
inline auto& stackPointerOf(KernelContext* context) { return context->uc_mcontext.sc_regs.sp; }
inline auto& framePointerOf(KernelContext* context) { return context->uc_mcontext.sc_regs.s0; }

// An instruction that user mode may not run is an illegal instruction there.
constexpr int privilegedSignal = SIGILL;

// After a breakpoint trap (ebreak) the kernel reports the instruction itself.
constexpr std::uintptr_t breakpointTrapAdvance = 0;

}  // namespace platform::linux_abi
