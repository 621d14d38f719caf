// Start-up, the check after each I/O statement, failure recording and the
// one exit sequence that every end of the program goes through.
#pragma once

#include <cstdint>

// A routine's record on the stack, as its frame pointer designates it.
// Where in it the parent link and the return address lie is the
// processor's: platform/frames.h reads and writes them.
struct Frame;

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
