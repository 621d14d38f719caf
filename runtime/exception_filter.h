// The process-wide filter that turns processor exceptions into run-time
// failures with codes of their own.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The failure codes that processor exceptions end with (and the exit
// status), beside the stream layer's 101 to 105.
constexpr std::uint8_t faultDivideByZero = 200;  // integer or floating-point
constexpr std::uint8_t faultArrayBounds = 201;
constexpr std::uint8_t faultStackOverflow = 202;
constexpr std::uint8_t faultFloatOverflow = 205;
constexpr std::uint8_t faultFloatUnderflow = 206;  // and a denormal operand
constexpr std::uint8_t faultFloatInvalid = 207;    // and an inexact result, a stack check
constexpr std::uint8_t faultIntegerOverflow = 215;
constexpr std::uint8_t faultAccessViolation = 216;  // and an illegal instruction
constexpr std::uint8_t faultErrorStatus = 217;      // Ctrl-C, and any other error status
constexpr std::uint8_t faultPrivilegedInstruction = 218;
constexpr std::uint8_t faultOtherStatus = 255;  // any status that is no error

struct FaultRecord {
    const void* faultAddress;
    std::uint8_t faultCode;
    bool fpuNeedsReset;
};

constexpr std::uint8_t faultStackSize = 16;

extern std::uint8_t faultDepth;
extern FaultRecord faultStack[faultStackSize];

std::int32_t exceptionFilter(platform::ExceptionPointers* info);
void installExceptionFilter();
void removeExceptionFilter();

// Where a faulting thread resumes: it raises the recorded failure as though
// the faulting instruction had called failAt. It runs in the registers of
// the faulting thread, so it is written in each processor's assembly
// (platform/<processor>/fault_continuation.cpp): its frame pointer is still
// the faulting routine's, and it calls failAt with a return address that
// is the faulting instruction.
extern "C" [[noreturn]] void faultContinuation();
// Takes the newest record off faultStack for faultContinuation.
extern "C" const FaultRecord* takeFaultRecord();

// Top of the stack that faultContinuation runs on after a stack overflow
// (runtime/reserved_stack.cpp).
std::uintptr_t reservedStackTop();
