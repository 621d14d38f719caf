// What the tests must know of 32-bit x86.
#pragma once

#include <cstdint>

#include "platform/x86/test_facts_x86.h"

namespace test_facts {

inline const PlatformFault platformFaults[] = {X86_PLATFORM_FAULTS, {nullptr, nullptr, 0}};

// An i386 process on a 64-bit kernel has its address space end right
// below 4 GiB, and its stack may lie there.
constexpr std::uintptr_t topOfUserSpace = 0xFFFFE000u;

}  // namespace test_facts
