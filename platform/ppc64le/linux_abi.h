// What Linux does its own way on 64-bit POWER, for platform/linux/kernel.h.
#pragma once

#include <asm/ptrace.h>
#include <asm/sigcontext.h>
#include <asm/ucontext.h>

#include <cstdint>

// POWER has a call table of its own, but the calls the platform makes on it
// (newfstatat with the 64-bit struct stat, ppoll, rt_sigaction with the
// kernel's struct sigaction and its trampoline in the vDSO) are the ones of
// the generic table.
#include "platform/linux/generic_abi.h"

namespace platform::linux_abi {

// The registers the handler returns with are those of uc_mcontext.gp_regs.
using KernelContext = struct ucontext;
inline auto& instructionPointerOf(KernelContext* context) { return context->uc_mcontext.gp_regs[PT_NIP]; }
inline auto& stackPointerOf(KernelContext* context) { return context->uc_mcontext.gp_regs[PT_R1]; }
// GCC's frame pointer, which keeps the stack pointer of the routine's body.
inline auto& framePointerOf(KernelContext* context) { return context->uc_mcontext.gp_regs[PT_R31]; }

// A privileged instruction is a program check that Linux reports as SIGILL
// with ILL_PRVOPC (ILL_PRVREG for a privileged register).
constexpr int privilegedSignal = SIGILL;

// A trap instruction (tw, td) is reported at the instruction itself.
constexpr std::uintptr_t breakpointTrapAdvance = 0;

}  // namespace platform::linux_abi
