// What the tests must know of AArch64.
#pragma once

namespace test_facts {

inline const PlatformFault platformFaults[] = {{nullptr, nullptr, 0}};
// The demo's faults whose report must name the instruction, and how the
// target's objdump spells it.
inline const FaultInstruction faultInstructions[] = {
    {"breakpoint", "brk"},
    {"illegal-instruction", "udf"},
    {"privileged-instruction", "mrs"},
    {nullptr, nullptr}};

}  // namespace test_facts
