// The probe of a processor family without SSE (AArch64, RISC-V, ...), which
// has nothing of its own that start-up must try before use: no probe, and
// sseUsable stays false. Its processor.cmake names this file.
#include "runtime/processor_probe.h"

ProbeRoutine sseProbeRoutine = nullptr;

void probeProcessor() { sseUsable = false; }
