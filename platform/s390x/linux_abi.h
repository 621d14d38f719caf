// What Linux does its own way on 64-bit IBM Z, for platform/linux/kernel.h.
#pragma once

#include <asm/sigcontext.h>
#include <asm/ucontext.h>

#include <cstdint>

// IBM Z has a call table of its own, but the calls the platform makes on it
// (newfstatat with the 64-bit struct stat, ppoll, rt_sigaction with the
// kernel's struct sigaction and its own return from the handler) are the
// ones of the generic table.
#include "platform/linux/generic_abi.h"

namespace platform::linux_abi {

// The PSW's instruction address. After a program check that suppresses or
// completes its instruction (an operation, privileged-operation, divide or
// floating-point exception) it is the address of the next instruction;
// the kernel names the instruction itself in si_addr, and the default
// faultingInstruction, which takes si_addr for SIGILL and SIGFPE, moves the
// context back there: IBM Z needs no answer of its own. After an access
// fault the instruction is nullified and the address is its own.
using KernelContext = struct ucontext;
inline auto& instructionPointerOf(KernelContext* context) { return context->uc_mcontext.regs.psw.addr; }
inline auto& stackPointerOf(KernelContext* context) { return context->uc_mcontext.regs.gprs[15]; }
// GCC's frame pointer, which keeps the stack pointer of the routine's body.
inline auto& framePointerOf(KernelContext* context) { return context->uc_mcontext.regs.gprs[11]; }

// A privileged-operation exception: SIGILL, with ILL_PRVOPC from the
// kernel (qemu-user gives ILL_ILLOPC, and the decoder tells it apart).
constexpr int privilegedSignal = SIGILL;

// No trap of IBM Z reaches a program that is not being traced as SIGTRAP.
constexpr std::uintptr_t breakpointTrapAdvance = 0;

}  // namespace platform::linux_abi
