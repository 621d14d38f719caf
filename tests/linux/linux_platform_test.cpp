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
// 0, where poll refuses every call (EINVAL), through pselect6, also for
// descriptor 0 (standard input). The other end is served only after a
// pause, and the child's CPU time over it must stay far below the pause
// (a spin ends with the pause too, so no case hangs).
TEST(PosixPlatform, AWaitTakesNoCpuWithPollOrWithoutIt) {
    // Under qemu-user (which lacks process_vm_readv) a child's own steps
    // cost up to a few hundred ms of CPU on a busy machine, whatever the
    // wait: there the pause is longer, so that a spin, which costs as long
    // as the pause, still stands out.
    char byte = 0;
    iovec one{&byte, 1};
    const bool emulated = process_vm_readv(getpid(), &one, 1, &one, 1, 0) == -1 && errno == ENOSYS;
    const int pauseMicroseconds = emulated ? 2400000 : 600000;
    for (bool atZero : {false, true})
    for (bool pollRefused : {false, true})
    for (bool writing : {false, true}) {
        if (atZero && !pollRefused) continue;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        for (int fd : fds) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        static char block[1 << 16];
        if (writing)
            while (write(fds[1], block, sizeof block) > 0) {
            }
        pid_t child = fork();
        if (child == 0) {
            alarm(10);
            int fd = fds[writing ? 1 : 0];
            if (atZero && dup2(fd, 0) == 0) fd = 0;
            if (pollRefused) {
                rlimit none{0, 0};
                if (setrlimit(RLIMIT_NOFILE, &none) != 0) _exit(2);
                pollfd one{fd, short(writing ? POLLOUT : POLLIN), 0};
                if (poll(&one, 1, 0) != -1 || errno != EINVAL) _exit(3);
            }
            Dword done = 0;
            char byte = 'b';
            platform::Bool ok = writing ? platform::WriteFile(Handle(fd), &byte, 1, &done)
                              : platform::ReadFile(Handle(fd), &byte, 1, &done);
            _exit(ok && done == 1 && (!atZero || fd == 0) ? 0 : 1);
        }
        usleep(pauseMicroseconds);
        if (writing)
            while (read(fds[0], block, sizeof block) > 0) {
            }
        else
            ASSERT_EQ(write(fds[1], "a", 1), 1);
        int status = 0;
        rusage usage{};
        ASSERT_EQ(wait4(child, &status, 0, &usage), child);
        std::string name = std::string(writing ? "write" : "read") + (pollRefused ? ", poll refused" : "") +
                           (atZero ? ", descriptor 0" : "");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " " << status;
        long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                   usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        EXPECT_LT(cpu, pauseMicroseconds / 4) << name;
        close(fds[0]);
        close(fds[1]);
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

// Readable bytes, an unmapped address, a read that runs from the last 8
// bytes of a page into one that cannot be read, one across two pages
// that can, and one of a single byte.
bool readsOwnMemoryWithoutFaulting() {
    long page = sysconf(_SC_PAGESIZE);
    char* pages = static_cast<char*>(
        mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mprotect(pages + 2 * page, page, PROT_NONE);
    std::memcpy(pages + 2 * page - 8, "8 bytes", 8);
    std::memcpy(pages + page - 8, "across two pages", 16);
    const char text[16] = "readable bytes";
    const char more[16] = "and more bytes";
    struct Case {
        const void* address;
        bool ok;
        std::uintptr_t done;
        const char* bytes;
        std::uintptr_t size = 16;
    };
    const Case cases[] = {
        {text, true, 16, text},
        {reinterpret_cast<const void*>(16), false, 0, ""},
        {pages + 2 * page - 8, false, 8, "8 bytes"},
        // After a read that ran into a hole, the next one gets its own
        // bytes: nothing was left behind in the pipe.
        {more, true, 16, more},
        {pages + 2 * page - 8, false, 8, "8 bytes"},
        {pages + 2 * page - 8, false, 8, "8 bytes"},
        {text, true, 16, text},
        // Across a page's end where both pages can be read: read whole,
        // with no retry up to the page's end.
        {pages + page - 8, true, 16, "across two pages"},
        {more, true, 16, more},
        // A single byte (an instruction's first), then the next read.
        {more + 4, true, 1, "m", 1},
        {text, true, 16, text},
    };
    bool all = true;
    for (const Case& c : cases) {
        char copy[16] = {};
        std::uintptr_t done = 99;
        bool ok = platform::ReadProcessMemory(platform::GetCurrentProcess(), c.address, copy, c.size, &done);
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

// Inside the handler of a SIGSEGV, which the kernel blocks while it runs,
// a read by loads (which unblocks the fault signals for its loads) leaves
// the signal mask as it found it: SIGSEGV still blocked, and a signal
// that the program had blocked too.
std::int32_t readByLoadsThenLookAtTheMask(platform::ExceptionPointers*) {
    const char text[16] = "readable bytes";
    char copy[16] = {};
    std::uintptr_t done = 0;
    platform::ReadProcessMemory(platform::GetCurrentProcess(), text, copy, 16, &done);
    sigset_t now;
    sigprocmask(SIG_BLOCK, nullptr, &now);
    if (done != 16 || std::memcmp(copy, text, 16) != 0) _exit(3);
    _exit(sigismember(&now, SIGSEGV) == 1 && sigismember(&now, SIGUSR1) == 1 ? 7 : 8);
}

[[noreturn]] void readsByLoadsInsideTheHandler() {
    platform::SetUnhandledExceptionFilter(readByLoadsThenLookAtTheMask);
    if (!refused_calls::refuseSystemCalls({{SYS_process_vm_readv, EPERM}, {SYS_pipe2, EMFILE}})) _exit(2);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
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
    EXPECT_EXIT(readsByLoadsInsideTheHandler(), ::testing::ExitedWithCode(7), "");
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

namespace {

// A stack of 64 KiB with a guard page below it, mapped at a fixed place.
struct FarStack {
    std::uintptr_t base = 0;  // the guard page's
    static constexpr std::uintptr_t size = 64 * 1024 + 4096;
    explicit FarStack(std::uintptr_t at) {
        void* mapped = mmap(reinterpret_cast<void*>(at), size, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (mapped == reinterpret_cast<void*>(at) && mprotect(mapped, 4096, PROT_NONE) == 0)
            base = at;
        else if (mapped != MAP_FAILED)
            munmap(mapped, size);
    }
    ~FarStack() {
        if (base != 0) munmap(reinterpret_cast<void*>(base), size);
    }
};

void overflowTheStackAndExit() {
    overflowTheStack(0);
    _exit(101);
}

// Under this stack limit, the filter installed from the main stack, the
// thread moved to the far stack and overflowing it.
[[noreturn]] void overflowAFarStackUnder(rlim_t soft, rlim_t hard, std::uintptr_t base) {
    rlimit limit{soft, hard};
    if (setrlimit(RLIMIT_STACK, &limit) != 0) _exit(102);
    platform::SetUnhandledExceptionFilter(exitWhetherStackOverflow);
    static ucontext_t caller;
    static ucontext_t onFarStack;
    getcontext(&onFarStack);
    onFarStack.uc_stack.ss_sp = reinterpret_cast<void*>(base + 4096);
    onFarStack.uc_stack.ss_size = FarStack::size - 4096;
    onFarStack.uc_link = &caller;
    makecontext(&onFarStack, overflowTheStackAndExit, 0);
    swapcontext(&caller, &onFarStack);
    _exit(103);
}

}  // namespace

// A stack overflow is a fault near a stack pointer within the main stack's
// reach: the stack limit that was read, and 1 MiB. A stack 64 MiB below
// the main one (a coroutine's, say) that overflows is then an access
// violation under a limit of 8 MiB, and a stack overflow under one of
// 1 GiB: the limit is taken as it was read, not as none.
TEST(PosixPlatform, AFaultNearAStackPointerIsAStackOverflowWithinTheStackLimitAlone) {
    int here = 0;
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t mainStack = reinterpret_cast<std::uintptr_t>(&here);
    constexpr std::uintptr_t below = std::uintptr_t(64) << 20;
    if (mainStack < below + (std::uintptr_t(16) << 20)) GTEST_SKIP() << "the main stack lies too low here";
    FarStack far((mainStack - below) & ~(page - 1));
    if (far.base == 0) GTEST_SKIP() << "the address space 64 MiB below the main stack is taken here";
    rlimit before{};
    getrlimit(RLIMIT_STACK, &before);
    constexpr rlim_t largest = rlim_t(1) << 30;
    const bool hardIsLower = before.rlim_max != RLIM_INFINITY && before.rlim_max < largest;
    if (hardIsLower && geteuid() != 0) GTEST_SKIP() << "the hard stack limit is below 1 GiB here";
    const rlim_t hard = hardIsLower ? largest : before.rlim_max;
    // qemu-user keeps the stack limit to itself: a program's setrlimit of
    // it is not passed on, and the limit read stays the emulator's.
    rlimit probe{before.rlim_cur == largest ? largest / 2 : largest, hard};
    rlimit seen{};
    const bool takesALimit = setrlimit(RLIMIT_STACK, &probe) == 0 && getrlimit(RLIMIT_STACK, &seen) == 0 &&
                             seen.rlim_cur == probe.rlim_cur;
    setrlimit(RLIMIT_STACK, &before);
    if (!takesALimit) GTEST_SKIP() << "the stack limit cannot be set here (qemu-user keeps it to itself)";
    struct Case {
        rlim_t limit;
        int exitCode;  // 1: a stack overflow, 2: anything else
    };
    const Case cases[] = {{rlim_t(8) << 20, 2}, {largest, 1}};
    for (const Case& c : cases)
        EXPECT_EXIT(overflowAFarStackUnder(c.limit, hard, far.base), ::testing::ExitedWithCode(c.exitCode),
                    "")
            << (c.limit >> 20) << " MiB";
}
