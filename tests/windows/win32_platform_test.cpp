// The kernel32 layer on the cases where Windows' own behaviour is the point:
// the errors of a broken pipe and a bad handle, the file types, a read of
// unmapped memory, and the exception filter called through its stdcall
// trampoline with the real context, which it changes to resume the thread.
#include <gtest/gtest.h>

#include "platform/exception_status.h"
#include "platform/platform.h"
#include "platform/win32/windows_api.h"

namespace {

using platform::win32::fromWindows;

struct Pipe {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    Pipe() { CreatePipe(&readEnd, &writeEnd, nullptr, 0); }
    ~Pipe() {
        if (readEnd != nullptr) CloseHandle(readEnd);
        if (writeEnd != nullptr) CloseHandle(writeEnd);
    }
    void closeRead() { CloseHandle(readEnd); readEnd = nullptr; }
    void closeWrite() { CloseHandle(writeEnd); writeEnd = nullptr; }
};

}  // namespace

TEST(Win32Platform, AReadFromAPipeWhoseWriterHasGoneIsABrokenPipe) {
    Pipe pipe;
    pipe.closeWrite();
    char buffer[16];
    platform::Dword done = 99;
    EXPECT_FALSE(platform::ReadFile(fromWindows(pipe.readEnd), buffer, sizeof buffer, &done));
    EXPECT_EQ(platform::GetLastError(), platform::errorBrokenPipe);
    EXPECT_EQ(done, 0u);
}

TEST(Win32Platform, AWriteIntoAPipeWhoseReaderHasGoneFails) {
    Pipe pipe;
    pipe.closeRead();
    platform::Dword done = 99;
    EXPECT_FALSE(platform::WriteFile(fromWindows(pipe.writeEnd), "abc", 3, &done));
    platform::Dword error = platform::GetLastError();
    EXPECT_TRUE(error == platform::errorNoData || error == platform::errorBrokenPipe) << error;
    EXPECT_EQ(done, 0u);
}

TEST(Win32Platform, AMissingHandleIsAnInvalidHandle) {
    for (HANDLE handle : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        char buffer[4];
        platform::Dword done = 99;
        // The invalid handle value is also the process's own pseudo-handle,
        // which is no file either.
        EXPECT_FALSE(platform::ReadFile(fromWindows(handle), buffer, sizeof buffer, &done));
        EXPECT_EQ(done, 0u);
        EXPECT_EQ(platform::GetLastError(), platform::errorInvalidHandle) << handle;
    }
}

TEST(Win32Platform, TellsFilesPipesAndDevicesApart) {
    Pipe pipe;
    EXPECT_EQ(platform::GetFileType(fromWindows(pipe.readEnd)), platform::fileTypePipe);
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(platform::GetFileType(fromWindows(nul)), platform::fileTypeChar);
    CloseHandle(nul);
    char path[MAX_PATH], dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    GetTempFileNameA(dir, "typ", 0, path);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(platform::GetFileType(fromWindows(file)), platform::fileTypeDisk);
    CloseHandle(file);
    DeleteFileA(path);
}

TEST(Win32Platform, ReadingUnmappedMemoryFailsCleanly) {
    unsigned char bytes[16];
    std::uintptr_t done = 99;
    EXPECT_FALSE(platform::ReadProcessMemory(platform::GetCurrentProcess(),
                                             reinterpret_cast<const void*>(16), bytes, sizeof bytes,
                                             &done));
    const char text[16] = "readable";
    EXPECT_TRUE(platform::ReadProcessMemory(platform::GetCurrentProcess(), text, bytes, sizeof bytes,
                                            &done));
    EXPECT_EQ(done, sizeof bytes);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "readable");
}

namespace {

platform::Dword seenStatus;
std::uintptr_t seenStackPointer;

// Steps over the 2-byte ud2 that raised the exception.
std::int32_t stepOverUd2(platform::ExceptionPointers* info) {
    using platform::ContextRegister;
    seenStatus = platform::exceptionStatus(info);
    seenStackPointer = platform::contextRegister(info, ContextRegister::stackPointer);
    std::uintptr_t ip = platform::contextRegister(info, ContextRegister::instructionPointer);
    platform::setContextRegister(info, ContextRegister::instructionPointer, ip + 2);
    return platform::exceptionContinueExecution;
}

}  // namespace

TEST(Win32Platform, TheFilterSeesTheRealExceptionAndResumesWithItsContext) {
    seenStatus = 0;
    EXPECT_EQ(platform::SetUnhandledExceptionFilter(stepOverUd2), nullptr);
    int here = 0;
    asm volatile("ud2" ::: "memory");
    EXPECT_EQ(platform::SetUnhandledExceptionFilter(nullptr), stepOverUd2);
    EXPECT_EQ(seenStatus, platform::statusIllegalInstruction);
    // The faulting thread's stack pointer lies just below this frame's locals.
    std::uintptr_t local = reinterpret_cast<std::uintptr_t>(&here);
    EXPECT_LT(seenStackPointer, local);
    EXPECT_GT(seenStackPointer + 64 * 1024, local);
}
