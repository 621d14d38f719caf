// The SSSE3 look-up's question of the processor (cpu_features.h) takes the
// start-up probe's answer too: where the system refused the probe's SSE
// instruction, it does not save the XMM registers, and the 16-byte
// shuffles must not run, whatever cpuid says.
#include <gtest/gtest.h>

#include <cpuid.h>

#include "platform/x86/cpu_features.h"
#include "runtime/processor_probe.h"

namespace {

// What the exception filter does when the system refuses the probe's
// instruction (runtime/exception_filter.cpp).
void refusedBySystem() { sseUsable = false; }

bool ssse3InProcessor() {
    unsigned a, b, c, d;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSSE3) != 0 && (d & bit_SSE2) != 0;
}

}  // namespace

TEST(CpuFeatures, TheSsse3LookUpFollowsTheProbe) {
    const ProbeRoutine saved = sseProbeRoutine;
    sseProbeRoutine = refusedBySystem;
    probeProcessor();
    EXPECT_FALSE(sseUsable);
    EXPECT_FALSE(platform::x86::ssse3Usable()) << "the probe found SSE refused";
    sseProbeRoutine = saved;
    probeProcessor();
    EXPECT_EQ(platform::x86::ssse3Usable(), ssse3InProcessor() && sseUsable) << "the probe ran its own instruction";
}
