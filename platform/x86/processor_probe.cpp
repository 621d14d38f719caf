// The SSE probe of x86: cpuid says whether the processor has SSE, and one
// SSE instruction, run under the exception filter, says whether the
// operating system lets it run.
#include "runtime/processor_probe.h"

#include <cpuid.h>

// Each routine is its one 3-byte instruction followed by a return, so that
// the filter can step over a refused instruction by its length.
__attribute__((noinline)) void sseProbeInstruction() {
#ifdef __SSE__
    asm volatile(".byte 0x0F, 0x57, 0xC0" ::: "xmm0", "memory");  // xorps xmm0, xmm0
#else
    // Compiled for x87 only: the compiler keeps nothing in xmm0 to clobber.
    asm volatile(".byte 0x0F, 0x57, 0xC0" ::: "memory");
#endif
}

__attribute__((noinline)) void refusedProbeInstruction() {
    asm volatile(".byte 0x0F, 0x0B, 0x90" ::: "memory");  // ud2; nop
}

ProbeRoutine sseProbeRoutine = sseProbeInstruction;

void probeProcessor() {
    sseUsable = false;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || (edx & bit_SSE) == 0) return;
    sseUsable = true;
    sseProbeActive = true;
    sseProbeRoutine();
    sseProbeActive = false;
}
