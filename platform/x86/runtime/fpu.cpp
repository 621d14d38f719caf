// resetFpu on x86: the x87 control word, and the SSE control register where
// the probe found SSE usable.
#include "runtime/processor_probe.h"
#include "runtime/runtime.h"

// Invalid operation, division by zero and overflow trap; denormals,
// underflow and inexact results do not. 64-bit precision, round to nearest.
namespace {

const std::uint16_t fpuControlWord = 0x1332;
const std::uint32_t sseControlWord = 0x1900;

}  // namespace

void resetFpu() {
    // Clear any exception already flagged, or the next x87 instruction
    // would trap on it.
    asm volatile("fnclex\n\tfldcw %0" : : "m"(fpuControlWord) : "memory");
    if (sseUsable) asm volatile("ldmxcsr %0" : : "m"(sseControlWord) : "memory");
}
