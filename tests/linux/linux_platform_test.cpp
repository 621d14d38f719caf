// The Linux stand-ins for the Windows calls, against the real kernel.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/exception_status.h"
#include "platform/platform.h"
#include "platform/linux/last_error.h"
#include "platform/processor_test_facts.h"
#include "tests/linux/refused_calls.h"

using platform::Dword;
using platform::Handle;

TEST(PosixPlatform, MapsErrnoToWindowsErrors) {
    using platform::linuxos::Direction;
    using platform::linuxos::windowsErrorFor;
    struct Case {
        int error;
        Direction direction;
        Dword windows;
    };
    const Case cases[] = {
        {EBADF, Direction::reading, 6},       {EACCES, Direction::reading, 5},
        {EPERM, Direction::writing, 5},       {ENOENT, Direction::reading, 2},
        {EISDIR, Direction::reading, 1},      {ESPIPE, Direction::other, 1},
        {EINVAL, Direction::writing, 87},     {EIO, Direction::reading, 30},
        {EIO, Direction::writing, 29},        {ENOSPC, Direction::writing, 112},
        {EDQUOT, Direction::writing, 112},    {EFBIG, Direction::writing, 223},
        {EPIPE, Direction::writing, 232},     {ENXIO, Direction::reading, 21},
        {ENODEV, Direction::reading, 21},     {ECONNRESET, Direction::reading, 31},
        {EMFILE, Direction::other, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowsErrorFor(c.error, c.direction), c.windows) << c.error;
}

TEST(PosixPlatform, ExitStatusesThatDoNotFitEndAs255) {
    const std::pair<Dword, int> cases[] = {{0, 0}, {101, 101}, {255, 255}, {256, 255}, {65535, 255}};
    for (auto [status, seen] : cases)
        EXPECT_EXIT(platform::ExitProcess(status), ::testing::ExitedWithCode(seen), "") << status;
}

TEST(PosixPlatform, TellsConsolesFromFilesAndPipes) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int sockets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    int devNull = open("/dev/null", O_RDONLY);
    char path[] = "/tmp/cp850to1252-type-XXXXXX";
    int file = mkstemp(path);
    int directory = open("/tmp", O_RDONLY | O_DIRECTORY);
    const std::pair<int, Dword> cases[] = {
        {devNull, platform::fileTypeChar}, {file, platform::fileTypeDisk},
        {fds[0], platform::fileTypePipe},  {sockets[0], platform::fileTypePipe},
        {directory, platform::fileTypeDisk}, {999, platform::fileTypeUnknown},
    };
    for (auto [fd, type] : cases) EXPECT_EQ(platform::GetFileType(Handle(fd)), type) << fd;
    EXPECT_EQ(platform::GetFileType(static_cast<Handle>(-1)), platform::fileTypeUnknown);
    unlink(path);
    for (int fd : {fds[0], fds[1], sockets[0], sockets[1], devNull, file, directory}) close(fd);
}

// *done is set on every return, a failed call's too: here to 0, whatever
// it held, for calls that move nothing.
TEST(PosixPlatform, AFailedTransferSetsDoneToWhatItMoved) {
    int directory = open("/tmp", O_RDONLY | O_DIRECTORY);
    char byte = 'b';
    for (Handle handle : {Handle(999), Handle(directory)}) {
        Dword done = 77;
        EXPECT_FALSE(platform::ReadFile(handle, &byte, 1, &done)) << handle;
        EXPECT_EQ(done, 0u) << handle;
        done = 77;
        EXPECT_FALSE(platform::WriteFile(handle, &byte, 1, &done)) << handle;
        EXPECT_EQ(done, 0u) << handle;
    }
    close(directory);
}

TEST(PosixPlatform, NonBlockingDescriptorsBehaveAsSynchronousHandles) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    for (int fd : fds) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Far more than the pipe holds, drained slowly: the write waits, and
    // reports every byte once it is all written.
    std::string big(1 << 20, 'b');
    std::string got;
    std::thread reader([&] {
        char buffer[4096];
        for (;;) {
            usleep(100);
            Dword n = 0;
            if (!platform::ReadFile(Handle(fds[0]), buffer, sizeof buffer, &n) || n == 0) break;
            got.append(buffer, n);
        }
    });
    Dword written = 0;
    EXPECT_TRUE(platform::WriteFile(Handle(fds[1]), big.data(), Dword(big.size()), &written));
    EXPECT_EQ(written, big.size());
    close(fds[1]);
    reader.join();
    EXPECT_EQ(got, big);
    close(fds[0]);
}

// A read that finds its non-blocking pipe empty, or a write that finds it
// full, must wait without spinning: through poll, and with RLIMIT_NOFILE at
// 0, where poll refuses every call (EINVAL), through pselect6. The other
// end is served only after a pause, and the child's CPU time over it must
// stay far below the pause. What the child spends whether it waits or not
// (under an emulator, a tenth of a second and more on a loaded machine) is
// taken from the same transfer with the other end served before it starts.
TEST(PosixPlatform, AWaitTakesNoCpuWithPollOrWithoutIt) {
    constexpr int pauseMicroseconds = 600000;
    // The child's CPU time for one transfer of a byte, in microseconds,
    // or -1 when the transfer failed.
    auto cpuOf = [](bool pollRefused, bool writing, bool pause) -> long {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        for (int fd : fds) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        static char block[1 << 16];
        if (writing && pause)
            while (write(fds[1], block, sizeof block) > 0) {
            }
        if (!writing && !pause && write(fds[1], "a", 1) != 1) return -1;
        pid_t child = fork();
        if (child == 0) {
            alarm(10);
            if (pollRefused) {
                rlimit none{0, 0};
                if (setrlimit(RLIMIT_NOFILE, &none) != 0) _exit(2);
                pollfd one{fds[writing ? 1 : 0], short(writing ? POLLOUT : POLLIN), 0};
                if (poll(&one, 1, 0) != -1 || errno != EINVAL) _exit(3);
            }
            Dword done = 0;
            char byte = 'b';
            platform::Bool ok = writing ? platform::WriteFile(Handle(fds[1]), &byte, 1, &done)
                              : platform::ReadFile(Handle(fds[0]), &byte, 1, &done);
            _exit(ok && done == 1 ? 0 : 1);
        }
        if (pause) {
            usleep(pauseMicroseconds);
            if (writing)
                while (read(fds[0], block, sizeof block) > 0) {
                }
            else if (write(fds[1], "a", 1) != 1)
                return -1;
        }
        int status = 0;
        rusage usage{};
        pid_t waited = wait4(child, &status, 0, &usage);
        close(fds[0]);
        close(fds[1]);
        if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L + usage.ru_utime.tv_usec +
               usage.ru_stime.tv_usec;
    };
    for (bool pollRefused : {false, true})
    for (bool writing : {false, true}) {
        const char* name = writing ? (pollRefused ? "write, poll refused" : "write")
                                   : (pollRefused ? "read, poll refused" : "read");
        long without = cpuOf(pollRefused, writing, false);
        long with = cpuOf(pollRefused, writing, true);
        ASSERT_GE(without, 0) << name << ", the other end served at once";
        ASSERT_GE(with, 0) << name << ", the other end served after the pause";
        EXPECT_LT(with - without, pauseMicroseconds / 4) << name << ": " << with << " us waiting, " << without
                                                         << " us without a wait";
    }
}

// A message longer than the read fails it with ERROR_MORE_DATA, having
// delivered what fitted; a stream socket reads as a pipe does.
TEST(PosixPlatform, AMessageTooLongForTheReadIsMoreData) {
    const std::pair<int, bool> cases[] = {
        {SOCK_STREAM, true}, {SOCK_SEQPACKET, false}, {SOCK_DGRAM, false}};
    for (auto [type, ok] : cases) {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, type, 0, ends), 0);
        std::string message(1000, 'm');
        ASSERT_EQ(send(ends[1], message.data(), message.size(), 0), 1000);
        char buffer[256];
        Dword done = 0;
        EXPECT_EQ(platform::ReadFile(Handle(ends[0]), buffer, sizeof buffer, &done), ok) << type;
        EXPECT_EQ(done, 256u) << type;
        if (!ok) EXPECT_EQ(platform::GetLastError(), platform::errorMoreData) << type;
        close(ends[0]);
        close(ends[1]);
    }
}

TEST(PosixPlatform, FailedCallsLeaveTheirWindowsError) {
    char buffer[4];
    Dword n = 99;
    EXPECT_FALSE(platform::ReadFile(Handle(999), buffer, sizeof buffer, &n));
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(platform::GetLastError(), 6u);

    platform::prepareProcess();  // a closed pipe fails the write, no SIGPIPE
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    n = 99;
    EXPECT_FALSE(platform::WriteFile(Handle(fds[1]), "abc", 3, &n));
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(platform::GetLastError(), 232u);
    close(fds[1]);

    int full = open("/dev/full", O_WRONLY);
    EXPECT_FALSE(platform::WriteFile(Handle(full), "abc", 3, &n));
    EXPECT_EQ(platform::GetLastError(), 112u);
    close(full);
}

namespace {

// Readable bytes, an unmapped address, and a read that runs from the last
// 8 bytes of a page into one that cannot be read.
bool readsOwnMemoryWithoutFaulting() {
    long page = sysconf(_SC_PAGESIZE);
    char* pages = static_cast<char*>(
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mprotect(pages + page, page, PROT_NONE);
    std::memcpy(pages + page - 8, "8 bytes", 8);
    const char text[16] = "readable bytes";
    const char more[16] = "and more bytes";
    struct Case {
        const void* address;
        bool ok;
        std::uintptr_t done;
        const char* bytes;
    };
    const Case cases[] = {
        {text, true, 16, text},
        {reinterpret_cast<const void*>(16), false, 0, ""},
        {pages + page - 8, false, 8, "8 bytes"},
        // After a read that ran into a hole, the next one gets its own
        // bytes: nothing was left behind in the pipe.
        {more, true, 16, more},
        {pages + page - 8, false, 8, "8 bytes"},
        {pages + page - 8, false, 8, "8 bytes"},
        {text, true, 16, text},
    };
    bool all = true;
    for (const Case& c : cases) {
        char copy[16] = {};
        std::uintptr_t done = 99;
        bool ok = platform::ReadProcessMemory(platform::GetCurrentProcess(), c.address, copy, 16, &done);
        if (ok != c.ok || done != c.done || std::memcmp(copy, c.bytes, done) != 0) {
            std::fprintf(stderr, "at %p: %d, %zu bytes\n", c.address, ok, std::size_t(done));
            all = false;
        }
    }
    return all;
}

[[noreturn]] void readsOwnMemoryWhereTheCallIsRefused(int refusal) {
    if (!refused_calls::refuseSystemCalls({{SYS_process_vm_readv, refusal}})) _exit(2);
    char byte = 0;
    iovec one{&byte, 1};
    if (process_vm_readv(getpid(), &one, 1, &one, 1, 0) != -1 || errno != refusal) _exit(3);
    _exit(readsOwnMemoryWithoutFaulting() ? 0 : 1);
}

// With the standard descriptors closed, the pipe takes none of them: a
// report would go into it, or a read come out of it.
[[noreturn]] void readsOwnMemoryWithTheStandardDescriptorsClosed() {
    if (!refused_calls::refuseSystemCalls({{SYS_process_vm_readv, EPERM}})) _exit(2);
    for (int fd : {0, 1, 2}) close(fd);
    const char text[16] = "readable bytes";
    char copy[16] = {};
    std::uintptr_t done = 0;
    if (!platform::ReadProcessMemory(platform::GetCurrentProcess(), text, copy, 16, &done) || done != 16 ||
        std::memcmp(copy, text, 16) != 0)
        _exit(3);
    for (int fd : {0, 1, 2})
        if (fcntl(fd, F_GETFD) != -1) _exit(10 + fd);
    _exit(0);
}

std::int32_t exitWith7(platform::ExceptionPointers*) { _exit(7); }

// No pipe either (pipe2 refused here, as where no descriptor is free):
// plain loads, whose faults the installed handler ends. Afterwards a fault
// still reaches the filter: the signal mask is as it was.
[[noreturn]] void readsOwnMemoryWithoutAPipe() {
    platform::SetUnhandledExceptionFilter(exitWith7);
    if (!refused_calls::refuseSystemCalls({{SYS_process_vm_readv, EPERM}, {SYS_pipe2, EMFILE}})) _exit(2);
    if (!readsOwnMemoryWithoutFaulting()) _exit(1);
    volatile int* volatile firstPage = reinterpret_cast<int*>(16);
    volatile int read = *firstPage;
    _exit(read == 0 ? 4 : 5);
}

}  // namespace

// Where process_vm_readv is refused (EPERM under a seccomp profile, ENOSYS
// where the kernel lacks it), the same reads go through a pipe, and
// without one by loads.
TEST(PosixPlatform, ReadsOwnMemoryWithoutFaulting) {
    EXPECT_TRUE(readsOwnMemoryWithoutFaulting());
    char byte = 0;
    iovec one{&byte, 1};
    if (process_vm_readv(getpid(), &one, 1, &one, 1, 0) == -1 && errno == ENOSYS)
        GTEST_SKIP() << "process_vm_readv is missing here (qemu-user, which also installs no "
                        "seccomp filter): the reads above already went through the pipe";
    for (int refusal : {EPERM, ENOSYS}) {
        EXPECT_EXIT(readsOwnMemoryWhereTheCallIsRefused(refusal), ::testing::ExitedWithCode(0), "")
            << refusal;
    }
    EXPECT_EXIT(readsOwnMemoryWithoutAPipe(), ::testing::ExitedWithCode(7), "");
    EXPECT_EXIT(readsOwnMemoryWithTheStandardDescriptorsClosed(), ::testing::ExitedWithCode(0), "");
}

namespace {

// Processor faults, each raised for real in a child of its own; the
// filter ends the child with the status it was shown.
const platform::Dword statusesShown[] = {
    0,
    platform::statusAccessViolation,
    platform::statusPrivilegedInstruction,
    platform::statusIllegalInstruction,
    platform::statusBreakpoint,
    platform::statusInPageError,
};

std::int32_t exitWithTheStatus(platform::ExceptionPointers* info) {
    platform::Dword status = platform::exceptionStatus(info);
    for (int i = 1; i < int(sizeof statusesShown / sizeof statusesShown[0]); ++i)
        if (statusesShown[i] == status) _exit(i);
    _exit(100);
}

volatile int* volatile nullAddress = reinterpret_cast<int*>(16);
volatile int sink;

[[noreturn]] void faultAndExit(void (*fault)()) {
    platform::SetUnhandledExceptionFilter(exitWithTheStatus);
    fault();
    _exit(101);
}

// A file's page mapped, then the file truncated under it: the page is
// gone, and touching it is a bus error.
void touchATruncatedMapping() {
    char path[] = "/tmp/cp850to1252-bus-XXXXXX";
    int fd = mkstemp(path);
    unlink(path);
    long page = sysconf(_SC_PAGESIZE);
    if (fd < 0 || ftruncate(fd, page) != 0) _exit(102);
    volatile char* mapped =
        static_cast<volatile char*>(mmap(nullptr, page, PROT_READ, MAP_SHARED, fd, 0));
    if (mapped == MAP_FAILED || ftruncate(fd, 0) != 0) _exit(103);
    sink = mapped[0];
}

int faultsSeen = 0;

[[noreturn]] void faultAgain() {
    sink = *nullAddress;
    _exit(104);
}

// The first fault sends the thread on to a second of the same signal; the
// second must reach the filter as well.
std::int32_t resumeIntoASecondFault(platform::ExceptionPointers* info) {
    if (++faultsSeen == 2) _exit(2);
    platform::setContextRegister(info, platform::ContextRegister::instructionPointer,
                                 reinterpret_cast<std::uintptr_t>(&faultAgain));
    return platform::exceptionContinueExecution;
}

}  // namespace

TEST(PosixPlatform, ProcessorFaultsReachTheFilterWithTheirStatus) {
    struct Case {
        const char* name;
        void (*fault)();
        platform::Dword status;
    };
    const Case cases[] = {
        {"a read of the first page", [] { sink = *nullAddress; }, platform::statusAccessViolation},
        {"a bus error", touchATruncatedMapping, platform::statusInPageError},
    };
    auto shown = [](platform::Dword status) {
        for (int i = 1; i < int(sizeof statusesShown / sizeof statusesShown[0]); ++i)
            if (statusesShown[i] == status) return i;
        return 100;
    };
    for (const Case& c : cases)
        EXPECT_EXIT(faultAndExit(c.fault), ::testing::ExitedWithCode(shown(c.status)), "") << c.name;
    // And the processor's own instructions, as its folder lists them.
    for (const test_facts::PlatformFault* c = test_facts::platformFaults; c->name != nullptr; ++c)
        EXPECT_EXIT(faultAndExit(c->raise), ::testing::ExitedWithCode(shown(c->status)), "") << c->name;
}

// Installing the filter unblocks the five fault signals and no other: the
// kernel's signal set is words of unsigned long, and a set built any other
// way (one 64-bit word on a 32-bit big-endian processor) unblocks signals
// past 32 instead. Every signal the C library lets a program block is
// blocked first, and each is compared after.
TEST(PosixPlatform, InstallingTheFilterUnblocksTheFaultSignalsAlone) {
    EXPECT_EXIT(
        {
            sigset_t all;
            sigfillset(&all);
            sigprocmask(SIG_SETMASK, &all, nullptr);
            sigset_t before;
            sigprocmask(SIG_SETMASK, nullptr, &before);
            platform::SetUnhandledExceptionFilter(exitWithTheStatus);
            sigset_t after;
            sigprocmask(SIG_SETMASK, nullptr, &after);
            for (int signal = 1; signal < NSIG; ++signal) {
                bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE ||
                             signal == SIGILL || signal == SIGTRAP;
                bool blocked = sigismember(&before, signal) == 1 && !fault;
                if ((sigismember(&after, signal) == 1) != blocked) _exit(signal);
            }
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PosixPlatform, ASecondFaultOfTheSameSignalReachesTheFilterToo) {
    EXPECT_EXIT(
        {
            platform::SetUnhandledExceptionFilter(resumeIntoASecondFault);
            sink = *nullAddress;
            _exit(105);
        },
        ::testing::ExitedWithCode(2), "");
}

namespace {

std::int32_t filterThatExits(platform::ExceptionPointers*) { _exit(3); }

}  // namespace

// A fault signal sent by a process is no processor exception: the filter
// never sees it, and the signal ends the process as it would without one.
// So too when the thread sends it itself with raise() (si_code SI_TKILL),
// as libgcc's division-by-zero handler of 32-bit ARM does.
TEST(PosixPlatform, ASentFaultSignalBypassesTheFilterAndKills) {
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP}) {
        for (bool raised : {false, true}) {
            EXPECT_EXIT(
                {
                    platform::SetUnhandledExceptionFilter(filterThatExits);
                    if (raised) {
                        raise(signal);
                    } else {
                        kill(getpid(), signal);
                    }
                    _exit(0);
                },
                ::testing::KilledBySignal(signal), "")
                << signal << (raised ? " raised" : " sent");
        }
    }
}

// A 32-bit process may have its stack right below 4 GiB: an i386 one on a
// 64-bit kernel, where its address space ends there (the folder's
// topOfUserSpace). Elsewhere the top lies lower, and an emulator's may lie
// anywhere.
namespace {

// The stack is moved there: 64 KiB ending at the top of the user address
// space, with a guard page below.
constexpr std::uintptr_t topOfUserSpace = test_facts::topOfUserSpace;
constexpr std::uintptr_t topStackSize = 64 * 1024;
constexpr std::uintptr_t guardSize = 4096;

std::int32_t exitWhetherStackOverflow(platform::ExceptionPointers* info) {
    _exit(platform::exceptionStatus(info) == platform::statusStackOverflow ? 1 : 2);
}

volatile bool recurseOn = true;

__attribute__((noinline)) void overflowTheStack(int depth) {
    volatile char space[512];
    space[0] = char(depth);
    if (recurseOn) overflowTheStack(depth + 1);
    sink = space[0];
}

void installThenOverflow() {
    platform::SetUnhandledExceptionFilter(exitWhetherStackOverflow);
    overflowTheStack(0);
    _exit(101);
}

}  // namespace

// The filter installed from a stack right below the top of the address
// space still tells an overflow of it from any other access violation.
TEST(PosixPlatform, AnOverflowOfAStackRightBelow4GiBIsAStackOverflow) {
    if (topOfUserSpace == 0) GTEST_SKIP() << "this processor's processes have no stack right below 4 GiB";
    const std::uintptr_t base = topOfUserSpace - topStackSize - guardSize;
    void* mapped = mmap(reinterpret_cast<void*>(base), topStackSize + guardSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (mapped != reinterpret_cast<void*>(base)) {
        if (mapped != MAP_FAILED) munmap(mapped, topStackSize + guardSize);
        GTEST_SKIP() << "the top of the address space is taken";
    }
    ASSERT_EQ(mprotect(mapped, guardSize, PROT_NONE), 0);
    EXPECT_EXIT(
        {
            static ucontext_t caller;
            static ucontext_t onTop;
            getcontext(&onTop);
            onTop.uc_stack.ss_sp = reinterpret_cast<void*>(base + guardSize);
            onTop.uc_stack.ss_size = topStackSize;
            onTop.uc_link = &caller;
            makecontext(&onTop, installThenOverflow, 0);
            swapcontext(&caller, &onTop);
            _exit(102);
        },
        ::testing::ExitedWithCode(1), "");
    munmap(mapped, topStackSize + guardSize);
}
