// What Linux does its own way on 32-bit ARM (EABI, armhf and armel alike),
// for platform/linux/kernel.h. The call table is ARM's own, not the
// generic one: it keeps poll and the 64-bit file status of 32-bit
// processors.
#pragma once

#include <asm/sigcontext.h>
#include <asm/signal.h>
#include <asm/stat.h>
#include <asm/unistd.h>
#include <linux/fcntl.h>
#include <linux/poll.h>

#include <cstdint>

#include "platform/linux/rt_sigaction_layout.h"
#include "platform/linux/system_call.h"

namespace platform::linux_abi {

// Without a restorer of ours the kernel returns from a handler through its
// own trampoline in the signal page.
inline void setRestorer(KernelSigaction&) {}

// The kernel's struct ucontext, whose header ARM does not export: flags,
// link, the alternate stack, then the registers as struct sigcontext holds
// them (arm_r0 to arm_pc and the cpsr).
struct KernelContext {
    unsigned long uc_flags;
    KernelContext* uc_link;
    stack_t uc_stack;
    struct sigcontext uc_mcontext;
};

// The interrupted instruction's address, read in place. The thread may
// have been in ARM or in Thumb state (the C library of armhf is Thumb-2
// code), and the kernel resumes it in the state its saved cpsr names; so a
// new address is taken as a branch with exchange takes one: bit 0 set for
// Thumb code, clear for ARM code, as the address of a routine of either
// kind is. The If-Then bits of a Thumb block that the fault broke off are
// cleared too. (Moved back within the same code, as onto a trap, the
// address keeps bit 0 clear, and the state is the one it was.)
inline auto& instructionPointerOf(KernelContext* context) { return context->uc_mcontext.arm_pc; }
inline void setInstructionPointer(KernelContext* context, std::uintptr_t address) {
    constexpr unsigned long thumbState = 1ul << 5;
    constexpr unsigned long ifThenState = 0x3ul << 25 | 0x3Ful << 10;
    struct sigcontext& registers = context->uc_mcontext;
    registers.arm_cpsr &= ~(thumbState | ifThenState);
    if (address & 1) registers.arm_cpsr |= thumbState;
    registers.arm_pc = address & ~std::uintptr_t(1);
}
inline auto& stackPointerOf(KernelContext* context) { return context->uc_mcontext.arm_sp; }
// r11: the programs are built in ARM state, whose frame pointer it is.
inline auto& framePointerOf(KernelContext* context) { return context->uc_mcontext.arm_fp; }

// An instruction that user mode may not run is undefined there: SIGILL.
constexpr int privilegedSignal = SIGILL;

// After a breakpoint trap the kernel reports the instruction itself.
constexpr std::uintptr_t breakpointTrapAdvance = 0;

using FileStatus = struct stat64;
inline long fileStatus(int fd, FileStatus* status) {
    return systemCall(__NR_fstatat64, fd, reinterpret_cast<long>(""),
                      reinterpret_cast<long>(status), AT_EMPTY_PATH);
}

inline long pollForever(pollfd* entries, unsigned long count) {
    return systemCall(__NR_poll, reinterpret_cast<long>(entries), static_cast<long>(count), -1);
}

}  // namespace platform::linux_abi
