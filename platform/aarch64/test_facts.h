// What the tests must know of AArch64: the demo's faults and the
// decoder test cover its instructions; the kernel reports each fault at
// its instruction.
#pragma once

namespace test_facts {

inline const PlatformFault platformFaults[] = {{nullptr, nullptr, 0}};
inline const FaultInstruction faultInstructions[] = {{nullptr, nullptr}};

}  // namespace test_facts
