// What the tests must know of RISC-V.
#pragma once

namespace test_facts {

inline const PlatformFault platformFaults[] = {{nullptr, nullptr, 0}};
// The demo's faults whose report must name the instruction, and how the
// target's objdump spells it.
// (The breakpoint is the compressed c.ebreak.)
inline const FaultInstruction faultInstructions[] = {
    {"breakpoint", "ebreak"},
    {"illegal-instruction", "unimp"},
    {"privileged-instruction", "csrr"},
    {nullptr, nullptr}};

}  // namespace test_facts
