// The small part of the operating system that the run-time layer calls.
//
// Most names are those of the Windows calls the layer is built around; the
// others (GetFileIdentity, GetFilePosition, SharesFilePosition,
// MoveFilePositionBack, prepareProcess, the exception accessors,
// imageBase, readFrame) are the project's own, made of other calls on
// Windows too. On
// Windows they go to kernel32, on Linux a thin layer over system calls
// stands in for them, and unit tests link a scripted fake instead. Exactly
// one implementation is linked into each program.
#pragma once

#include <cstdint>

namespace platform {

// A handle is pointer-sized, as on Windows; on Linux it holds a descriptor.
using Handle = std::uintptr_t;
using Dword = std::uint32_t;
using Bool = int;

// GetStdHandle selectors.
constexpr Dword stdInputId = static_cast<Dword>(-10);
constexpr Dword stdOutputId = static_cast<Dword>(-11);
constexpr Dword stdErrorId = static_cast<Dword>(-12);

// GetFileType results.
constexpr Dword fileTypeUnknown = 0;
constexpr Dword fileTypeDisk = 1;
constexpr Dword fileTypeChar = 2;
constexpr Dword fileTypePipe = 3;

// Windows error numbers the layer produces or tests for.
constexpr Dword errorInvalidFunction = 1;
constexpr Dword errorFileNotFound = 2;
constexpr Dword errorAccessDenied = 5;
constexpr Dword errorInvalidHandle = 6;
constexpr Dword errorNotReady = 21;
constexpr Dword errorWriteFault = 29;
constexpr Dword errorReadFault = 30;
constexpr Dword errorGenFailure = 31;
constexpr Dword errorSharingViolation = 32;
constexpr Dword errorInvalidParameter = 87;
constexpr Dword errorBrokenPipe = 109;
constexpr Dword errorDiskFull = 112;
constexpr Dword errorFileTooLarge = 223;
constexpr Dword errorNoData = 232;
constexpr Dword errorMoreData = 234;

Handle GetStdHandle(Dword which);
// Synchronous transfers: *done is set on every return, a failed call's
// too, to how much the call moved (before it failed).
Bool ReadFile(Handle handle, void* buffer, Dword count, Dword* done);
Bool WriteFile(Handle handle, const void* buffer, Dword count, Dword* done);
Dword GetFileType(Handle handle);
Bool CloseHandle(Handle handle);
Dword GetLastError();

// A disk file's identity, as GetFileInformationByHandle tells it: the
// volume's serial number and the file's index (on Linux the device and the
// inode number; for a block device, blockDeviceVolume and the device's own
// number), and the part of the file that the handle's bytes are. Fails
// with errorInvalidFunction only where the handle's status was read and
// shows no stored bytes (a pipe, a socket, a character device, a
// directory), and with errorInvalidHandle only for no open handle; any
// other error means that nothing could be told of the handle: a status
// call that failed, with whatever error (a sandbox refuses with any
// number, also "bad descriptor" on a handle that is open), or a loop
// device whose backing file the kernel will not name. Where the file's
// index can be read but not its volume, the volume is unknownVolume.
struct FileIdentity {
    std::uint64_t volume;
    std::uint64_t index;
    // Where the handle's bytes lie in the file: a Linux loop device's are
    // its backing file's from offset on, sizeLimit of them (0: up to the
    // file's end), and its positions count from offset. A file's own
    // handle has both 0.
    std::uint64_t offset;
    std::uint64_t sizeLimit;
};
constexpr std::uint64_t unknownVolume = ~std::uint64_t(0);
// No file system's device number is this wide.
constexpr std::uint64_t blockDeviceVolume = ~std::uint64_t(0) - 1;
Bool GetFileIdentity(Handle handle, FileIdentity* identity);
// Where the next transfer of a disk file starts (SetFilePointerEx with no
// move), and whether every write goes to the end instead (O_APPEND; on
// Windows a handle that may append but not write); that is not asked for
// when appending is null. Fails with errorInvalidFunction for a handle
// that has no position (a pipe, a terminal).
Bool GetFilePosition(Handle handle, std::uint64_t* position, Bool* appending);
// Whether two handles of one file move a single file position: copies of
// one open (one open file description on Linux, one file object on
// Windows). Fails where it cannot tell. The file's bytes are never
// touched; the first handle's position may be moved while it looks, and
// is put back.
Bool SharesFilePosition(Handle first, Handle second, Bool* shared);
// Moves a file's position back by count bytes from where it is
// (SetFilePointerEx from the current position): what was read past the
// place where the reading stopped is left for whoever reads on. Fails
// with errorInvalidFunction only where the handle has been shown to have
// no position that can be set (a pipe, a terminal, a console); any other
// failure refuses a position that the handle may have.
Bool MoveFilePositionBack(Handle handle, Dword count);
[[noreturn]] void ExitProcess(Dword status);

}  // namespace platform

namespace platform {

// What the process needs from the platform before the program body runs.
// On Linux: a write into a closed pipe or past the file-size limit must
// fail as a write, not kill the process with SIGPIPE or SIGXFSZ.
void prepareProcess();

}  // namespace platform

namespace platform {

// Processor exceptions. The filter sees the platform's own record of the
// exception and the faulting thread's context through these accessors: on
// Windows the real EXCEPTION_POINTERS, on Linux a record built from the
// signal and its ucontext, in unit tests a plain synthetic record.
struct ExceptionPointers;

constexpr std::int32_t exceptionContinueSearch = 0;
constexpr std::int32_t exceptionContinueExecution = -1;

using ExceptionFilter = std::int32_t (*)(ExceptionPointers* info);

Dword exceptionStatus(const ExceptionPointers* info);
// The faulting thread's registers; a change takes effect if the filter
// resumes the thread.
enum class ContextRegister { instructionPointer, stackPointer, framePointer };
std::uintptr_t contextRegister(const ExceptionPointers* info, ContextRegister which);
void setContextRegister(ExceptionPointers* info, ContextRegister which, std::uintptr_t value);

ExceptionFilter SetUnhandledExceptionFilter(ExceptionFilter filter);
Handle GetCurrentProcess();
Bool ReadProcessMemory(Handle process, const void* address, void* buffer, std::uintptr_t size,
                       std::uintptr_t* done);

// Where the program image starts in memory, so that a code address can be
// shown as an offset that the linker's tools can resolve.
std::uintptr_t imageBase();

// One step of the report's frame walk: from the frame of the routine that
// runs at address (null when unknown), the caller's frame and the return
// address into the caller. Where the frame pointer points at the saved
// caller's frame pointer, with the return address above it, this is two
// loads, and either may fault on a damaged chain. Compilers for Windows
// x64 put the frame pointer elsewhere in the frame; there the step follows
// the routine's unwind information.
struct CallerLinks {
    void* callerFrame;
    const void* returnAddress;
};
CallerLinks readFrame(void* frame, const void* address);

}  // namespace platform
