// What the probe of start-up found; the probe itself is the processor's
// (platform/<processor>/processor_probe.cpp).
#include "runtime/processor_probe.h"

bool sseUsable = false;
volatile bool sseProbeActive = false;
