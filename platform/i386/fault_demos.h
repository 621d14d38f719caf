// The faults of runtime-fault-demo that are this processor's own.
#pragma once

#include "platform/fault_demo_table.h"

#include <cstdint>

#include "platform/x86/runtime/fault_instructions.h"
#include "runtime/processor_probe.h"

namespace demo {

constexpr bool handlersFoundByUnwinding = false;

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] inline void loseTheStack() {
    asm volatile("mov $0x1000, %esp\n\tmov (%esp), %eax");
    __builtin_unreachable();
}

inline void refuseTheProbe() { sseProbeRoutine = refusedProbeInstruction; }

// Two faults that only 32-bit x86 can raise: INTO traps when the overflow
// flag is set, BOUND faults when the index lies outside the pair of limits.
__attribute__((noinline)) inline void integerOverflow() {
    touch();
    asm volatile("mov $0x7fffffff, %%eax\n\t"
                 "add $1, %%eax\n\t"
                 "into"
                 :
                 :
                 : "eax", "cc");
    touch();
}

__attribute__((noinline)) inline void arrayBounds() {
    static const std::int32_t limits[2] = {0, 9};
    touch();
    asm volatile("mov $10, %%eax\n\t"
                 "bound %%eax, %0"
                 :
                 : "m"(limits)
                 : "eax");
    touch();
}

inline const OwnFault ownFaults[] = {
    {"integer-overflow", integerOverflow, "INTO after an overflowing addition: 215"},
    {"array-bounds", arrayBounds, "BOUND with an index beyond its limits: 201"},
    {nullptr, nullptr}};
inline const char* const notRaisedHere[] = {nullptr};

}  // namespace demo
