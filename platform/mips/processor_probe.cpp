// No probe: this processor family has no SSE, and nothing of its own that
// start-up must try before use.
#include "runtime/processor_probe.h"

ProbeRoutine sseProbeRoutine = nullptr;

void probeProcessor() { sseUsable = false; }
