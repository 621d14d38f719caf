// What Linux does its own way on 32-bit x86, for platform/linux/kernel.h.
#pragma once

#include <asm/sigcontext.h>
#include <asm/signal.h>
#include <asm/stat.h>
#include <asm/ucontext.h>
#include <asm/unistd.h>
#include <linux/fcntl.h>
#include <linux/poll.h>

#include <cstdint>

#include "platform/exception_status.h"
#include "platform/linux/rt_sigaction_layout.h"
#include "platform/linux/system_call.h"
#include "platform/x86/linux_traps.h"

namespace platform::linux_abi {

// Without a restorer of ours the kernel returns from a handler through its
// own trampoline in the vDSO.
inline void setRestorer(KernelSigaction&) {}

using KernelContext = struct ucontext;
inline auto& instructionPointerOf(KernelContext* context) { return context->uc_mcontext.eip; }
inline auto& stackPointerOf(KernelContext* context) { return context->uc_mcontext.esp; }
inline auto& framePointerOf(KernelContext* context) { return context->uc_mcontext.ebp; }

// INTO and BOUND reach us as SIGSEGV too; the trap number tells them apart.
inline std::uint32_t statusFromTrap(int signal, const KernelContext* context) {
    if (signal != SIGSEGV) return 0;
    constexpr unsigned overflowTrap = 4;
    constexpr unsigned boundRangeTrap = 5;
    switch (context->uc_mcontext.trapno) {
    case overflowTrap: return statusIntegerOverflow;
    case boundRangeTrap: return statusArrayBoundsExceeded;
    default: return 0;
    }
}

// The 64-bit file status of the 32-bit call table.
using FileStatus = struct stat64;
inline long fileStatus(int fd, FileStatus* status) {
    return systemCall(__NR_fstatat64, fd, reinterpret_cast<long>(""),
                      reinterpret_cast<long>(status), AT_EMPTY_PATH);
}

inline long pollForever(pollfd* entries, unsigned long count) {
    return systemCall(__NR_poll, reinterpret_cast<long>(entries), static_cast<long>(count), -1);
}

}  // namespace platform::linux_abi
