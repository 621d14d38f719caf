// What the tests must know of x86, 32- and 64-bit alike, for the
// processors' test_facts.h (after the types of platform/processor_test_facts.h).
#pragma once

#include "platform/exception_status.h"

namespace test_facts {

// A prefetch touches memory without being able to fault, and the filter
// runs one that faulted again.
constexpr bool prefetchesFault = true;

// The privileged instructions raise a general-protection fault, which
// Linux reports as a plain SIGSEGV, told apart by the instruction.
#define X86_PLATFORM_FAULTS                                                             \
    {"hlt", [] { asm volatile("hlt"); }, platform::statusPrivilegedInstruction},        \
    {"cli", [] { asm volatile("cli"); }, platform::statusPrivilegedInstruction},        \
    {"in", [] { asm volatile("inb $0x80, %%al" ::: "eax"); }, platform::statusPrivilegedInstruction}, \
    {"ud2", [] { asm volatile("ud2"); }, platform::statusIllegalInstruction},           \
    {"int3", [] { asm volatile("int3"); }, platform::statusBreakpoint}

// The kernel reports the breakpoint past its one-byte instruction; the
// report names the instruction itself.
inline const FaultInstruction faultInstructions[] = {
    {"breakpoint", "int3"},
    {"illegal-instruction", "ud2"},
    {"privileged-instruction", "hlt"},
    {nullptr, nullptr}};

}  // namespace test_facts
