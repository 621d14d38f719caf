// What the tests must know of 32-bit ARM.
#pragma once

namespace test_facts {

inline const PlatformFault platformFaults[] = {{nullptr, nullptr, 0}};
// The demo's faults whose report must name the instruction, and how the
// target's objdump spells it: the breakpoint and the undefined instruction
// are both udf, by their numbers; a division by zero names the call of
// the division helper (bl in ARM state, blx where the helper is Thumb
// code).
inline const FaultInstruction faultInstructions[] = {
    {"breakpoint", "udf\t#16"},
    {"illegal-instruction", "udf\t#0"},
    {"privileged-instruction", "mrc"},
    {"divide-by-zero", "bl"},
    {nullptr, nullptr}};

}  // namespace test_facts
