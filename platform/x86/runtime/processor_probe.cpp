// The SSE probe of x86: cpuid says whether the processor has SSE, and one
// SSE instruction, run under the exception filter, says whether the
// operating system lets it run.
#include "runtime/processor_probe.h"

#include "platform/assembly.h"
#include "platform/x86/cpu_features.h"

// Each routine is its one instruction of sseProbeLength bytes followed by
// a return, so that the filter can step over a refused instruction by that
// length. The bytes are written once, for the assembler and for the check.
#define SSE_PROBE_BYTES 0x0F, 0x57, 0xC0     // xorps xmm0, xmm0
#define REFUSED_PROBE_BYTES 0x0F, 0x0B, 0x90  // ud2; nop
namespace {
constexpr unsigned char sseProbeBytes[] = {SSE_PROBE_BYTES};
constexpr unsigned char refusedProbeBytes[] = {REFUSED_PROBE_BYTES};
}  // namespace
static_assert(sizeof sseProbeBytes == sseProbeLength, "the SSE probe's instruction is sseProbeLength bytes long");
static_assert(sizeof refusedProbeBytes == sseProbeLength,
              "the refused probe's instruction is sseProbeLength bytes long");

__attribute__((noinline)) void sseProbeInstruction() {
#ifdef __SSE__
    asm volatile(".byte " PLATFORM_STRINGIFY(SSE_PROBE_BYTES) ::: "xmm0", "memory");
#else
    // Compiled for x87 only: the compiler keeps nothing in xmm0 to clobber.
    asm volatile(".byte " PLATFORM_STRINGIFY(SSE_PROBE_BYTES) ::: "memory");
#endif
}

__attribute__((noinline)) void refusedProbeInstruction() {
    asm volatile(".byte " PLATFORM_STRINGIFY(REFUSED_PROBE_BYTES) ::: "memory");
}

ProbeRoutine sseProbeRoutine = sseProbeInstruction;

void probeProcessor() {
    sseUsable = false;
    platform::x86::sseUnusable = true;
    if (!platform::x86::sseInProcessor()) return;
    sseUsable = true;
    sseProbeActive = true;
    sseProbeRoutine();
    sseProbeActive = false;
    // The look-ups that ask no more than cpuid take it from here.
    platform::x86::sseUnusable = !sseUsable;
}
