// Start-up, the check after each I/O statement, failure recording and the
// one exit sequence that every end of the program goes through.
#pragma once

#include <cstdint>

// A routine's stack record, as its prologue builds it with frame pointers:
// the caller's frame pointer, then the return address into the caller.
struct Frame {
    Frame* parent;
    const void* returnAddress;
};

using ProgramBody = void (*)();

// The recorded run-time failure. failureAddress null means none.
extern std::uint16_t failureCode;
extern const void* failureAddress;
extern Frame* failureFrame;
extern std::uint32_t exitStatus;

// Process entry: installs the processor-exception filter and calls body as
// the outermost frame, with a null parent link.
[[noreturn]] void startProgram(ProgramBody body);
void initRuntime();
void checkIoResult();
// C linkage: faultContinuation, written in assembly, jumps here.
extern "C" [[noreturn]] void failAt(std::uint16_t code, const void* address, Frame* frame);
[[noreturn]] void terminateProgram(std::uint32_t code);
[[noreturn]] void finishProgram();
void runExitSequence();
[[noreturn]] void leaveProcess();
void resetFpu();
