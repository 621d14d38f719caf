// Linux x86-64 system calls, made directly: the platform layer needs no C
// library, so the same code serves programs with and without one. Each call
// returns what the kernel returns: a result, or a negative error number
// (there is no errno to set). Numbers and layouts are those of the kernel's
// x86-64 ABI, which differ in places from the C library's (sigaction).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::linux_abi {

// System call numbers.
constexpr long sysRead = 0;
constexpr long sysWrite = 1;
constexpr long sysClose = 3;
constexpr long sysPoll = 7;
constexpr long sysRtSigaction = 13;
constexpr long sysRtSigprocmask = 14;
constexpr long sysRtSigreturn = 15;
constexpr long sysGetpid = 39;
constexpr long sysSigaltstack = 131;
constexpr long sysGettid = 186;
constexpr long sysExitGroup = 231;
constexpr long sysTgkill = 234;
constexpr long sysNewfstatat = 262;
constexpr long sysPrlimit64 = 302;
constexpr long sysProcessVmReadv = 310;

// Error numbers, as the kernel returns them negated.
constexpr int ePerm = 1;
constexpr int eNoEnt = 2;
constexpr int eIntr = 4;
constexpr int eIo = 5;
constexpr int eNxio = 6;
constexpr int eBadF = 9;
constexpr int eAgain = 11;  // also EWOULDBLOCK
constexpr int eAccess = 13;
constexpr int eNoDev = 19;
constexpr int eIsDir = 21;
constexpr int eInval = 22;
constexpr int eFBig = 27;
constexpr int eNoSpc = 28;
constexpr int ePipe = 32;
constexpr int eDQuot = 122;

// Signals and their codes.
constexpr int sigIll = 4;
constexpr int sigBus = 7;
constexpr int sigFpe = 8;
constexpr int sigSegv = 11;
constexpr int sigPipe = 13;
constexpr int sigXfsz = 25;

constexpr int illPrvOpc = 5;
constexpr int illPrvReg = 6;
constexpr int fpeIntDiv = 1;
constexpr int fpeIntOvf = 2;
constexpr int fpeFltDiv = 3;
constexpr int fpeFltOvf = 4;
constexpr int fpeFltUnd = 5;
constexpr int fpeFltRes = 6;
constexpr int fpeFltInv = 7;
constexpr int fpeFltSub = 8;
constexpr int siKernel = 0x80;

constexpr unsigned long saSiginfo = 0x00000004;
constexpr unsigned long saOnstack = 0x08000000;
constexpr unsigned long saRestorer = 0x04000000;

constexpr std::uintptr_t sigDfl = 0;
constexpr std::uintptr_t sigIgn = 1;

// The kernel's struct sigaction: handler, flags, restorer, then a mask of
// 64 signals (the C library's mask is 1024 bits and comes second).
struct KernelSigaction {
    std::uintptr_t handler;
    unsigned long flags;
    void (*restorer)();
    std::uint64_t mask;
};
constexpr std::size_t kernelSigsetSize = 8;

struct SignalStack {
    void* base;
    int flags;
    std::size_t size;
};

// The start of siginfo: the fault address follows the three ints and the
// padding that aligns the union on x86-64.
struct SignalInfo {
    int signo;
    int errnoValue;
    int code;
    int padding;
    void* address;
};

// The start of the kernel's ucontext: the general registers of the
// interrupted thread, in the kernel's sigcontext order.
struct SignalContext {
    unsigned long flags;
    void* link;
    SignalStack stack;
    std::uint64_t registers[23];
};
constexpr int regRbp = 10;
constexpr int regRsp = 15;
constexpr int regRip = 16;

struct FileStatus {
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t links;
    std::uint32_t mode;
    std::uint32_t user;
    std::uint32_t group;
    std::uint32_t padding;
    std::uint64_t representedDevice;
    std::int64_t size;
    std::int64_t blockSize;
    std::int64_t blocks;
    std::int64_t times[6];
    std::int64_t unused[3];
};
constexpr std::uint32_t modeTypeMask = 0170000;
constexpr std::uint32_t modeCharDevice = 0020000;
constexpr std::uint32_t modeFifo = 0010000;
constexpr std::uint32_t modeSocket = 0140000;
constexpr int atEmptyPath = 0x1000;

struct PollEntry {
    int fd;
    short events;
    short returned;
};
constexpr short pollIn = 1;
constexpr short pollOut = 4;

struct IoVector {
    void* base;
    std::size_t length;
};

struct ResourceLimit {
    std::uint64_t current;
    std::uint64_t maximum;
};
constexpr int rlimitStack = 3;
constexpr std::uint64_t rlimInfinity = ~std::uint64_t(0);

// The kernel takes arguments in rdi, rsi, rdx, r10, r8, r9 and clobbers
// rcx and r11.
inline long syscall1(long number, long a) {
    long result;
    asm volatile("syscall" : "=a"(result) : "0"(number), "D"(a) : "rcx", "r11", "memory");
    return result;
}

inline long syscall0(long number) {
    long result;
    asm volatile("syscall" : "=a"(result) : "0"(number) : "rcx", "r11", "memory");
    return result;
}

inline long syscall3(long number, long a, long b, long c) {
    long result;
    asm volatile("syscall"
                 : "=a"(result)
                 : "0"(number), "D"(a), "S"(b), "d"(c)
                 : "rcx", "r11", "memory");
    return result;
}

inline long syscall4(long number, long a, long b, long c, long d) {
    long result;
    register long r10 asm("r10") = d;
    asm volatile("syscall"
                 : "=a"(result)
                 : "0"(number), "D"(a), "S"(b), "d"(c), "r"(r10)
                 : "rcx", "r11", "memory");
    return result;
}

inline long syscall6(long number, long a, long b, long c, long d, long e, long f) {
    long result;
    register long r10 asm("r10") = d;
    register long r8 asm("r8") = e;
    register long r9 asm("r9") = f;
    asm volatile("syscall"
                 : "=a"(result)
                 : "0"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8), "r"(r9)
                 : "rcx", "r11", "memory");
    return result;
}

inline long sysCallRead(int fd, void* buffer, std::size_t count) {
    return syscall3(sysRead, fd, reinterpret_cast<long>(buffer), static_cast<long>(count));
}

inline long sysCallWrite(int fd, const void* buffer, std::size_t count) {
    return syscall3(sysWrite, fd, reinterpret_cast<long>(buffer), static_cast<long>(count));
}

inline long sysCallClose(int fd) { return syscall1(sysClose, fd); }

inline long sysCallPoll(PollEntry* entries, unsigned long count, int timeout) {
    return syscall3(sysPoll, reinterpret_cast<long>(entries), static_cast<long>(count), timeout);
}

inline long sysCallFstat(int fd, FileStatus* status) {
    return syscall4(sysNewfstatat, fd, reinterpret_cast<long>(""),
                    reinterpret_cast<long>(status), atEmptyPath);
}

inline long sysCallSigaction(int signal, const KernelSigaction* action) {
    return syscall4(sysRtSigaction, signal, reinterpret_cast<long>(action), 0,
                    static_cast<long>(kernelSigsetSize));
}

// Signal sets are bit masks: signal n is bit n - 1.
constexpr int sigUnblock = 1;
inline long sysCallUnblockSignals(std::uint64_t signals) {
    return syscall4(sysRtSigprocmask, sigUnblock, reinterpret_cast<long>(&signals), 0,
                    static_cast<long>(kernelSigsetSize));
}

inline long sysCallSigaltstack(const SignalStack* stack) {
    return syscall3(sysSigaltstack, reinterpret_cast<long>(stack), 0, 0);
}

inline long sysCallGetpid() { return syscall0(sysGetpid); }
inline long sysCallGettid() { return syscall0(sysGettid); }

inline long sysCallTgkill(long process, long thread, int signal) {
    return syscall3(sysTgkill, process, thread, signal);
}

inline long sysCallGetStackLimit(ResourceLimit* limit) {
    return syscall4(sysPrlimit64, 0, rlimitStack, 0, reinterpret_cast<long>(limit));
}

inline long sysCallProcessVmReadv(long process, const IoVector* local, const IoVector* remote) {
    return syscall6(sysProcessVmReadv, process, reinterpret_cast<long>(local), 1,
                    reinterpret_cast<long>(remote), 1, 0);
}

[[noreturn]] inline void sysCallExitGroup(int status) {
    for (;;) syscall1(sysExitGroup, status);
}

}  // namespace platform::linux_abi
