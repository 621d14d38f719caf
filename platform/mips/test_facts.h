// What the tests must know of MIPS.
#pragma once

namespace test_facts {

inline const PlatformFault platformFaults[] = {{nullptr, nullptr, 0}};
// The demo's faults whose report must name the instruction, and how the
// target's objdump spells it.
// (No mnemonic for the reserved opcode.)
inline const FaultInstruction faultInstructions[] = {
    {"breakpoint", "break"},
    {"illegal-instruction", ".word"},
    {"privileged-instruction", "mfc0"},
    {"divide-by-zero", "teq"},
    {"integer-overflow", "add"},
    {nullptr, nullptr}};

}  // namespace test_facts
