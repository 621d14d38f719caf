// The Linux stand-ins for the Windows calls, against the real kernel.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/linux/last_error.h"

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
        {EBADF, Direction::reading, 6},    {EACCES, Direction::reading, 5},
        {EPERM, Direction::writing, 5},    {ENOENT, Direction::reading, 2},
        {EISDIR, Direction::reading, 1},   {EINVAL, Direction::writing, 87},
        {EIO, Direction::reading, 30},     {EIO, Direction::writing, 29},
        {ENOSPC, Direction::writing, 112}, {EDQUOT, Direction::writing, 112},
        {EFBIG, Direction::writing, 223},  {EPIPE, Direction::writing, 232},
        {ENXIO, Direction::reading, 21},   {ENODEV, Direction::reading, 21},
        {ECONNRESET, Direction::reading, 31}, {EMFILE, Direction::other, 31},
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

TEST(PosixPlatform, ReadsOwnMemoryWithoutFaulting) {
    const char text[16] = "readable bytes";
    char copy[16] = {};
    std::uintptr_t done = 0;
    EXPECT_TRUE(platform::ReadProcessMemory(platform::GetCurrentProcess(), text, copy, 16, &done));
    EXPECT_EQ(done, 16u);
    EXPECT_STREQ(copy, text);
    EXPECT_FALSE(platform::ReadProcessMemory(platform::GetCurrentProcess(),
                                             reinterpret_cast<const void*>(16), copy, 16, &done));
    EXPECT_EQ(done, 0u);
}

namespace {

std::int32_t filterThatExits(platform::ExceptionPointers*) { _exit(3); }

}  // namespace

// A fault signal sent by a process is no processor exception: the filter
// never sees it, and the signal ends the process as it would without one.
TEST(PosixPlatform, ASentFaultSignalBypassesTheFilterAndKills) {
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        EXPECT_EXIT(
            {
                platform::SetUnhandledExceptionFilter(filterThatExits);
                kill(getpid(), signal);
                _exit(0);
            },
            ::testing::KilledBySignal(signal), "")
            << signal;
    }
}
