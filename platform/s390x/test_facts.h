// What the tests must know of 64-bit IBM Z.
#pragma once

namespace test_facts {

inline const PlatformFault platformFaults[] = {{nullptr, nullptr, 0}};

// The instruction address is left past an instruction that traps; the
// report names the instruction itself.
inline const FaultInstruction faultInstructions[] = {
    {"divide-by-zero", "d"},
    {"float-divide-by-zero", "ddb"},
    {"illegal-instruction", ".long"},
    {"privileged-instruction", "stctg"},
    {nullptr, nullptr}};

}  // namespace test_facts
