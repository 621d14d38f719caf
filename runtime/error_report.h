// The report that a run-time failure leaves on standard output.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"
#include "streams/text_stream.h"

using TraceLineRoutine = ShortText (*)(const void* address);

extern TraceLineRoutine traceLineRoutine;
extern const std::uint16_t consoleTraceLimit;
constexpr std::int32_t traceLimit = 256;

// The 32-bit number that stands for a code address in the report: its
// offset from the start of the program image.
std::uint32_t reportedAddress(const void* address);
ShortText traceLine(const void* address);
void dumpStack(TextStream& stream, Frame* frame);
void writeErrorReport();
