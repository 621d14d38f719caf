// Whether the processor runs SSE instructions, found out at start-up by
// running one under the exception filter. A processor without SSE in its
// family has no probe: probeProcessor leaves sseUsable false.
#pragma once

#include <cstdint>

extern bool sseUsable;
extern volatile bool sseProbeActive;
// The probe instruction's length: the filter skips it if it is refused.
constexpr std::uintptr_t sseProbeLength = 3;

using ProbeRoutine = void (*)();
// Where a probe exists: the routine that holds the probe instruction. A
// test program may put one whose instruction the processor refuses here.
extern ProbeRoutine sseProbeRoutine;
void sseProbeInstruction();
void refusedProbeInstruction();

void probeProcessor();
