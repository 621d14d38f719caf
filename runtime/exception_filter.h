// The process-wide filter that turns processor exceptions into run-time
// failures with codes of their own.
#pragma once

#include <cstdint>

#include "platform/platform.h"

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
// the faulting instruction had called failAt.
extern "C" [[noreturn]] void faultContinuation();
// Takes the newest record off faultStack for faultContinuation.
extern "C" const FaultRecord* takeFaultRecord();

// Top of the stack that faultContinuation runs on after a stack overflow.
std::uintptr_t reservedStackTop();
