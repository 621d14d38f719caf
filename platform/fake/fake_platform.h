// A scripted stand-in for the operating system, for unit tests.
//
// Reads and writes play a script set up by the test; every call is
// recorded with its handle and size. ExitProcess returns to runProgram,
// which the test called, instead of ending the test process.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

struct platform::ExceptionPointers {
    Dword status;
    std::uintptr_t instructionPointer;
    std::uintptr_t stackPointer;
    std::uintptr_t framePointer;
};

namespace fake {

constexpr platform::Handle inputHandle = 10;
constexpr platform::Handle outputHandle = 11;
constexpr platform::Handle errorHandle = 12;

enum class CallKind { getStdHandle, readFile, writeFile, getFileType, moveFilePositionBack, closeHandle, exitProcess };

struct Call {
    CallKind kind;
    platform::Handle handle;  // the selector, for getStdHandle
    std::uint32_t size;       // asked for; the status, for exitProcess
    std::uint32_t done;       // moved
};

// Forgets the script, the calls and the output, and restores the default
// handles (10, 11 and 12) and file types (all pipes).
void reset();

// The address the report's addresses are counted from: 0 until set, and
// again after reset().
void setImageBase(std::uintptr_t base);

void setStdHandle(platform::Dword which, platform::Handle handle);
void setFileType(platform::Handle handle, platform::Dword type);
// Makes the handle a disk file with this identity and file position; any
// other handle has none. Handles given the same nonzero open share one
// file position.
void setDiskFile(platform::Handle handle, platform::FileIdentity identity, std::uint64_t position,
                 bool appending = false, int open = 0);
// A disk file's position now.
std::uint64_t filePosition(platform::Handle handle);
// Makes every later call of one kind of file query fail with this error,
// as a sandbox that refuses the system call behind it would: for every
// handle, or for this one alone. (positionMove: MoveFilePositionBack on a
// disk file.)
enum class FileQuery { identity, position, sharing, positionMove };
constexpr platform::Handle everyHandle = ~platform::Handle(0);
void refuseFileQuery(FileQuery query, platform::Dword error, platform::Handle handle = everyHandle);

// The bytes of a disk file: a handle that setDiskFile made a file of this
// identity then reads and writes them at its file position (that of its
// open, shared with every handle of the same nonzero open), as the
// system's calls do, instead of playing the scripts; a write at the end
// (or to an appending handle) makes the file longer.
void setFileBytes(platform::FileIdentity identity, std::string_view bytes);
std::string fileBytes(platform::FileIdentity identity);
// A write that would take such a file past this size fails with
// errorFileTooLarge, having written what fits, as under a file-size
// limit (RLIMIT_FSIZE); by default there is none.
void setFileSizeLimit(std::uint64_t size);

// Faults for a sweep: the platform calls that can fail (ReadFile,
// WriteFile, GetFileType, GetFileIdentity, GetFilePosition,
// SharesFilePosition, MoveFilePositionBack) are counted from 1 since the
// last reset(), and call n fails with this error, having moved nothing
// (GetFileIdentity with errorAccessDenied, as the platforms report any
// failure of the status call behind it);
// with shortTransfer, a ReadFile or WriteFile n instead succeeds with
// half of what it asked for (a read keeps one byte at least). With
// lasting, every later call of the same kind on the same handle fails
// too, as on a full disk, past a file-size limit or under a sandbox that
// refuses the call.
void failCall(std::size_t n, platform::Dword error, bool shortTransfer = false, bool lasting = false);
// How many of those calls have been made.
std::size_t failableCalls();

// Read script, played in order; once it runs out, every read delivers 0
// bytes. A piece longer than a read asks for is delivered over several.
void scriptRead(std::string_view bytes);
// A read that fails, having delivered these bytes all the same (as a
// message-mode pipe does with a message longer than asked for).
void scriptReadError(platform::Dword error, std::string_view delivered = {});
// Runs after every ReadFile, so that a test can reach into the program
// between two of its statements.
void onRead(void (*hook)());

// Write script, played in order; once it runs out, every write succeeds.
void scriptWriteShort(std::uint32_t accepted);  // succeeds, but takes only this many bytes
void scriptWriteError(platform::Dword error, std::uint32_t accepted = 0);

const std::vector<Call>& calls();
std::vector<Call> callsOf(CallKind kind);
// Sizes asked for by each read or write, in order.
std::vector<std::uint32_t> readSizes();
std::vector<std::uint32_t> writeSizes();
// Everything written to a handle.
std::string output(platform::Handle handle);

// Calls fn, which is expected to end in ExitProcess; gives the status, or
// -1 if fn returned.
std::int64_t runUntilExit(void (*fn)());

// Memory that ReadProcessMemory may read; anything else fails.
void allowRead(const void* address, std::size_t size);
platform::ExceptionFilter installedFilter();
bool processPrepared();

}  // namespace fake
