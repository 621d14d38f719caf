// What the tests must know of this build's processor, as its folder's
// test_facts.h gives it: the cases only this processor has, so that no
// test names a processor. The tests include this, never test_facts.h
// itself; like the seams of the programs, it stands a placeholder for each
// required name (platform/required.h) and a default for each optional one.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/required.h"

namespace test_facts {

// A processor fault that the Linux platform's tests raise for real, with
// the status the filter must be shown for it.
struct PlatformFault {
    const char* name;
    void (*raise)();
    platform::Dword status;
};

// A fault of runtime-fault-demo whose report must name the instruction
// itself, with the first letters of its mnemonic as the target's objdump
// prints it: where the processor leaves its instruction pointer past it.
struct FaultInstruction {
    const char* fault;
    const char* mnemonic;
};

}  // namespace test_facts

namespace test_facts_placeholders {
PLATFORM_PLACEHOLDER(platformFaults)
PLATFORM_PLACEHOLDER(faultInstructions)
}  // namespace test_facts_placeholders
namespace test_facts_defaults {
// Whether an access violation at a prefetch instruction can happen (x86),
// which the exception filter then resumes.
inline constexpr bool prefetchesFault = false;
// Where a 32-bit process's address space ends on a 64-bit kernel, so that
// its stack may lie right below 4 GiB (0: not a case here).
inline constexpr std::uintptr_t topOfUserSpace = 0;
}  // namespace test_facts_defaults
namespace test_facts {
using namespace ::test_facts_placeholders;
using namespace ::test_facts_defaults;
}  // namespace test_facts

#include "test_facts.h"  // this processor's

// PlatformFault platformFaults[]: faults of the processor's own
// instructions for the Linux platform's tests (the privileged ones, the
// undefined instruction, the breakpoint, ...), ending in {nullptr}. Every
// processor has a privileged and an illegal instruction; where the demo's
// own test them well enough, the list may be empty.
PLATFORM_REQUIRE("test_facts.h", test_facts::platformFaults);
// FaultInstruction faultInstructions[]: the demo's faults whose report is
// checked against the instruction (at least the ones the kernel or the
// emulator reports past their instruction), ending in {nullptr}.
PLATFORM_REQUIRE("test_facts.h", test_facts::faultInstructions);
