// The Linux system calls the platform layer makes, by name. Numbers, error
// numbers and structures come from the kernel's own headers; what differs
// by processor (the layout of struct sigaction and of the interrupted
// context, the sigaction call and the signal set, which call reads a
// file's status, which call waits) comes from linux_abi.h in this
// processor's folder, or from the defaults of linux_abi_required.h. Each call returns what the kernel
// returns: a result, or a negated error number.
//
// Only kernel headers are included here, never the C library's: the two
// define the same names (sigset_t, struct sigaction) differently.
#pragma once

#include <asm/errno.h>
#include <asm/socket.h>
#include <asm/signal.h>
#include <asm/unistd.h>
#include <linux/fcntl.h>
#include <linux/loop.h>
#include <linux/major.h>
#include <linux/poll.h>
#include <linux/resource.h>
#include <linux/uio.h>

#include <cstddef>
#include <cstdint>

#include "platform/linux/linux_abi_required.h"
#include "platform/linux/system_call.h"

namespace platform::linux_abi {

template <typename T>
long arg(T* pointer) {
    return reinterpret_cast<long>(pointer);
}

inline long sysCallRead(int fd, void* buffer, std::size_t count) {
    return systemCall3(__NR_read, fd, arg(buffer), static_cast<long>(count));
}

// SOCK_SEQPACKET and MSG_TRUNC: the kernel's headers keep them to
// themselves; their values are those of every Linux processor here.
// (SOCK_DGRAM is not: socketDatagram comes with linux_abi.h.)
constexpr int socketSequencedPackets = 5;
constexpr int messageTruncated = 0x20;

inline long sysCallSocketType(int fd, int* type) {
    int length = sizeof *type;
    return systemCall(__NR_getsockopt, fd, SOL_SOCKET, SO_TYPE, arg(type), arg(&length));
}

// With MSG_TRUNC the result is the whole message's length, however much of
// it fitted.
inline long sysCallReceiveMessage(int fd, void* buffer, std::size_t count) {
    return systemCall(__NR_recvfrom, fd, arg(buffer), static_cast<long>(count), messageTruncated, 0, 0);
}

inline long sysCallWrite(int fd, const void* buffer, std::size_t count) {
    return systemCall3(__NR_write, fd, arg(buffer), static_cast<long>(count));
}

// The file position, 64 bits wide on every processor. (SEEK_CUR: the
// kernel's header for it clashes with the C library's.)
constexpr int seekCurrent = 1;
inline long sysCallFilePosition(int fd, std::uint64_t* position) {
#ifdef __NR__llseek
    return systemCall(__NR__llseek, fd, 0, 0, arg(position), seekCurrent);
#else
    long result = systemCall(__NR_lseek, fd, 0, seekCurrent);
    if (result >= 0) *position = static_cast<std::uint64_t>(result);
    return result < 0 ? result : 0;
#endif
}

inline long sysCallSeekTo(int fd, std::uint64_t offset) {
    constexpr int seekSet = 0;
#ifdef __NR__llseek
    std::uint64_t position = 0;
    return systemCall(__NR__llseek, fd, static_cast<long>(offset >> 32),
                      static_cast<long>(offset & 0xffffffffu), arg(&position), seekSet);
#else
    long result = systemCall(__NR_lseek, fd, static_cast<long>(offset), seekSet);
    return result < 0 ? result : 0;
#endif
}

inline long sysCallFileFlags(int fd) {
#ifdef __NR_fcntl64
    return systemCall(__NR_fcntl64, fd, F_GETFL);
#else
    return systemCall(__NR_fcntl, fd, F_GETFL);
#endif
}

// 0 where both descriptors of this process refer to one open file
// description (KCMP_FILE).
inline long sysCallSameOpenFile(int first, int second) {
    long self = systemCall(__NR_getpid);
    return systemCall(__NR_kcmp, self, self, 0, first, second);
}

inline long sysCallClose(int fd) { return systemCall(__NR_close, fd); }

// A loop device's backing file (its device and inode, or its device number
// where it is a block device itself) and the range of it that the device
// is. The structure's layout is the same on every processor.
inline long sysCallLoopStatus(int fd, loop_info64* status) {
    return systemCall(__NR_ioctl, fd, LOOP_GET_STATUS64, arg(status));
}

inline long sysCallFstat(int fd, FileStatus* status) { return fileStatus(fd, status); }

// Waits until the descriptor is ready for events, without a time limit.
inline long sysCallPoll(pollfd* entries, unsigned long count) { return pollForever(entries, count); }

// Waits until a descriptor below 1024 (the size of a select set) is ready
// for reading or writing, without a time limit.
inline long sysCallSelectOne(int fd, bool forWriting) {
    unsigned long set[1024 / (8 * sizeof(unsigned long))] = {};
    set[fd / (8 * sizeof(unsigned long))] = 1ul << (fd % (8 * sizeof(unsigned long)));
    unsigned long* none = nullptr;
    return systemCall(__NR_pselect6, fd + 1, forWriting ? 0 : arg(set), forWriting ? arg(set) : 0,
                      arg(none), 0, 0);
}

// Through the folder's sigactionCall (the default: rt_sigaction with the
// restorer in the struct, where there is one).
inline long sysCallSigaction(int signal, const KernelSigaction* action) {
    return sigactionCall(signal, action);
}

// A signal set of the kernel's size holding the given signals.
template <std::size_t count>
KernelSignalSet signalSetOf(const int (&signals)[count]) {
    KernelSignalSet set{};
    for (int signal : signals) addSignal(set, signal);
    return set;
}

// Unblocks the signals of a set; the mask before goes to previous unless
// it is null.
inline long sysCallUnblockSignalsKeeping(const KernelSignalSet& signals, KernelSignalSet* previous) {
    return systemCall(__NR_rt_sigprocmask, SIG_UNBLOCK, arg(&signals), arg(previous), kernelSigsetSize);
}

inline long sysCallUnblockSignals(const KernelSignalSet& signals) {
    return sysCallUnblockSignalsKeeping(signals, nullptr);
}

inline long sysCallSetSignalMask(const KernelSignalSet* mask) {
    return systemCall(__NR_rt_sigprocmask, SIG_SETMASK, arg(mask), 0, kernelSigsetSize);
}

inline long sysCallSigaltstack(const stack_t* stack) {
    return systemCall(__NR_sigaltstack, arg(stack), 0);
}

inline long sysCallGetpid() { return systemCall(__NR_getpid); }
inline long sysCallGettid() { return systemCall(__NR_gettid); }

inline long sysCallTgkill(long process, long thread, int signal) {
    return systemCall(__NR_tgkill, process, thread, signal);
}

inline long sysCallGetStackLimit(rlimit64* limit) {
    return systemCall(__NR_prlimit64, 0, RLIMIT_STACK, 0, arg(limit));
}

inline long sysCallProcessVmReadv(long process, const iovec* local, const iovec* remote) {
    return systemCall(__NR_process_vm_readv, process, arg(local), 1, arg(remote), 1, 0);
}

inline long sysCallPipe(int* ends, int flags) { return systemCall(__NR_pipe2, arg(ends), flags); }

[[noreturn]] inline void sysCallExitGroup(int status) {
    for (;;) systemCall(__NR_exit_group, status);
}

}  // namespace platform::linux_abi
