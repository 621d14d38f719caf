// What Linux does its own way on MIPS, for platform/linux/kernel.h, in the
// two ABIs that Debian ships: n64 (mips64el) and o32 (mipsel). The kernel's
// headers give each ABI its own call numbers, and its own struct
// sigcontext and struct stat, by _MIPS_SIM; what differs beyond that is
// said where it does.
#pragma once

#include <asm/sgidefs.h>
#include <asm/sigcontext.h>
#include <asm/signal.h>
#include <asm/stat.h>
#include <asm/ucontext.h>
#include <asm/unistd.h>
#include <linux/fcntl.h>
#include <linux/poll.h>

#include <cstdint>

#include "platform/linux/system_call.h"

// The decoders read instruction words as Debian's MIPS systems hold them.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "platform/mips/ is for little-endian MIPS");
#if _MIPS_SIM != _MIPS_SIM_ABI64 && _MIPS_SIM != _MIPS_SIM_ABI32
#error "platform/mips/ is for the n64 and o32 ABIs"
#endif

namespace platform::linux_abi {

// The kernel's struct sigaction on MIPS: sa_flags first, then the handler
// and a mask of 128 signals (16 bytes), and no restorer field: the kernel
// returns from a handler through its own trampoline.
using KernelSigaction = struct sigaction;
static_assert(sizeof(KernelSigaction::sa_mask) == 16, "MIPS has 128 signals");
inline void setRestorer(KernelSigaction&) {}

// MIPS numbers its kinds of socket its own way: a datagram socket is 1
// (and a stream 2).
constexpr int socketDatagram = 1;

// The interrupted context. Its registers are 64 bits wide in o32 as well.
using KernelContext = struct ucontext;
inline auto& instructionPointerOf(KernelContext* context) { return context->uc_mcontext.sc_pc; }
inline auto& stackPointerOf(KernelContext* context) { return context->uc_mcontext.sc_regs[29]; }
inline auto& framePointerOf(KernelContext* context) { return context->uc_mcontext.sc_regs[30]; }

// A coprocessor 0 instruction in user mode is reported as a plain SIGILL.
constexpr int privilegedSignal = SIGILL;

// After a breakpoint trap (break) the kernel reports the instruction itself.
constexpr std::uintptr_t breakpointTrapAdvance = 0;

// The division's and the overflow's failures where the signal names only a
// trap (trap_status.cpp).
std::uint32_t statusFromTrap(int signal, const KernelContext* context);

// The file status: newfstatat and the kernel's struct stat in n64; in o32
// the 64-bit struct stat64 of fstatat64.
#if _MIPS_SIM == _MIPS_SIM_ABI64
using FileStatus = struct stat;
constexpr long fileStatusCall = __NR_newfstatat;
#else
using FileStatus = struct stat64;
constexpr long fileStatusCall = __NR_fstatat64;
#endif
inline long fileStatus(int fd, FileStatus* status) {
    return systemCall(fileStatusCall, fd, reinterpret_cast<long>(""), reinterpret_cast<long>(status),
                      AT_EMPTY_PATH);
}

// Both ABIs still have the plain poll.
inline long pollForever(pollfd* entries, unsigned long count) {
    return systemCall(__NR_poll, reinterpret_cast<long>(entries), static_cast<long>(count), -1);
}

}  // namespace platform::linux_abi
