// What Linux does its own way on AArch64, for platform/linux/kernel.h.
#pragma once

#include <asm/sigcontext.h>
#include <asm/ucontext.h>

#include <cstdint>

#include "platform/linux/generic_abi.h"

namespace platform::linux_abi {

using KernelContext = struct ucontext;
inline auto& instructionPointerOf(KernelContext* context) { return context->uc_mcontext.pc; }
inline auto& stackPointerOf(KernelContext* context) { return context->uc_mcontext.sp; }
inline auto& framePointerOf(KernelContext* context) { return context->uc_mcontext.regs[29]; }

// An instruction that user mode may not run is undefined there: SIGILL.
constexpr int privilegedSignal = SIGILL;

// After a breakpoint trap (brk) the kernel reports the instruction itself.
constexpr std::uintptr_t breakpointTrapAdvance = 0;

}  // namespace platform::linux_abi
