// What the processors on the kernel's generic call table (AArch64, RISC-V)
// share: the generic struct sigaction, no restorer of ours, no plain poll,
// and newfstatat with the generic struct stat. Their linux_abi.h includes
// this, and so do those of 64-bit POWER and IBM Z, whose own tables have
// these calls and whose kernel structures have these fields.
#pragma once

#include <asm/signal.h>
#include <asm/stat.h>
#include <asm/unistd.h>
#include <linux/fcntl.h>
#include <linux/poll.h>

#include "platform/linux/system_call.h"

namespace platform::linux_abi {

// The kernel's own struct sigaction (the restorer field only where the
// processor has one); the C library's has another layout.
using KernelSigaction = struct sigaction;

}  // namespace platform::linux_abi

#include "platform/linux/kernel_sigset.h"

namespace platform::linux_abi {

// Without a restorer of ours the kernel returns from a handler through its
// own trampoline.
inline void setRestorer(KernelSigaction&) {}

using FileStatus = struct stat;
inline long fileStatus(int fd, FileStatus* status) {
    return systemCall(__NR_newfstatat, fd, reinterpret_cast<long>(""),
                      reinterpret_cast<long>(status), AT_EMPTY_PATH);
}

// No time limit and no signal mask to change: ppoll as poll with -1.
inline long pollForever(pollfd* entries, unsigned long count) {
    return systemCall(__NR_ppoll, reinterpret_cast<long>(entries), static_cast<long>(count), 0, 0,
                      kernelSigsetSize);
}

}  // namespace platform::linux_abi
