// The faults of runtime-fault-demo on x86-64, Linux and Windows alike.
#pragma once

#include "platform/fault_demo_table.h"

#include "platform/x86/runtime/fault_instructions.h"
#include "runtime/processor_probe.h"

namespace demo {

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("mov $0x1000, %rsp\n\tmov (%rsp), %rax");
    __builtin_unreachable();
}

inline void refuseTheProbe() { sseProbeRoutine = refusedProbeInstruction; }

// INTO and BOUND are gone from 64-bit mode.
inline const OwnFault ownFaults[] = {{nullptr, nullptr}};
inline const char* const notRaisedHere[] = {"integer-overflow", "array-bounds", nullptr};

}  // namespace demo
