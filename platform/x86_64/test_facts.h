// What the tests must know of x86-64 on Linux.
#pragma once

#include <cstdint>

#include "platform/x86/test_facts_x86.h"

namespace test_facts {

inline const PlatformFault platformFaults[] = {
    // A general-protection fault, as the privileged instructions raise,
    // but from an ordinary load: an access violation.
    {"a read through a non-canonical address",
     [] {
         volatile int read = *reinterpret_cast<volatile int*>(std::uintptr_t(1) << 63);
         (void)read;
     },
     platform::statusAccessViolation},
    X86_PLATFORM_FAULTS,
    {nullptr, nullptr, 0}};

}  // namespace test_facts
