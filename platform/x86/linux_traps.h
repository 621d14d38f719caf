// What Linux reports of two x86 traps, 32- and 64-bit alike, for the
// processors' linux_abi.h.
#pragma once

#include <asm/signal.h>

#include <cstdint>

namespace platform::linux_abi {

// A privileged instruction raises a general-protection fault: SIGSEGV.
constexpr int privilegedSignal = SIGSEGV;

// After a breakpoint trap (int3) the kernel reports the instruction
// pointer past the one-byte instruction.
constexpr std::uintptr_t breakpointTrapAdvance = 1;

}  // namespace platform::linux_abi
