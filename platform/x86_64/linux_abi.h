// What Linux does its own way on x86-64, for platform/linux/kernel.h.
#pragma once

#include <asm/sigcontext.h>
#include <asm/signal.h>
#include <asm/stat.h>
#include <asm/ucontext.h>
#include <asm/unistd.h>
#include <linux/fcntl.h>
#include <linux/poll.h>

#include <cstdint>

#include "platform/linux/system_call.h"
#include "platform/x86/linux_traps.h"

namespace platform::linux_abi {

// The kernel's own struct sigaction (handler, flags, restorer, then a mask
// of 64 signals): the C library's has another layout.
using KernelSigaction = struct sigaction;

// The kernel returns from a handler only through rt_sigreturn, which the
// process must supply as the restorer on x86-64.
extern "C" void platformSignalRestorer();
inline void setRestorer(KernelSigaction& action) {
    action.sa_flags |= SA_RESTORER;
    action.sa_restorer = platformSignalRestorer;
}

// The interrupted thread's registers, as the handler's third argument
// points at them.
using KernelContext = struct ucontext;
inline auto& instructionPointerOf(KernelContext* context) { return context->uc_mcontext.rip; }
inline auto& stackPointerOf(KernelContext* context) { return context->uc_mcontext.rsp; }
inline auto& framePointerOf(KernelContext* context) { return context->uc_mcontext.rbp; }

// statusFromTrap is the default: on x86-64 every trap is told apart by the
// signal's code, the fault address or the instruction.

using FileStatus = struct stat;
inline long fileStatus(int fd, FileStatus* status) {
    return systemCall(__NR_newfstatat, fd, reinterpret_cast<long>(""),
                      reinterpret_cast<long>(status), AT_EMPTY_PATH);
}

inline long pollForever(pollfd* entries, unsigned long count) {
    return systemCall(__NR_poll, reinterpret_cast<long>(entries), static_cast<long>(count), -1);
}

}  // namespace platform::linux_abi
