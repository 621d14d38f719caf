// What the tests must know of 64-bit POWER.
#pragma once

namespace test_facts {

inline const PlatformFault platformFaults[] = {{nullptr, nullptr, 0}};

// The report names the trap and the privileged instruction themselves
// (and the word that is no instruction).
inline const FaultInstruction faultInstructions[] = {
    {"breakpoint", "trap"},
    {"illegal-instruction", ".long"},
    {"privileged-instruction", "mfmsr"},
    {nullptr, nullptr}};

}  // namespace test_facts
