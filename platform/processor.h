// The instruction decoders that each processor's folder (platform/x86_64/,
// platform/aarch64/, ...) provides to the exception filter and the Linux
// layer. What else a folder provides has its own seam: platform/frames.h,
// program_entry.h, demo_faults.h, table_lookup.h, and the run-time's
// routines declared in runtime/ (resetFpu, probeProcessor,
// faultContinuation).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// How many bytes of code the decoders below are shown, read at the
// faulting instruction: the longest instruction of any processor here.
constexpr std::size_t instructionWindow = 16;
using InstructionBytes = std::uint8_t[instructionWindow];

// The first instruction as a word, for the processors whose instructions
// are 32-bit little-endian words as Debian runs them (AArch64, RISC-V,
// POWER, MIPS).
inline std::uint32_t littleEndianWord(const InstructionBytes& code) {
    return std::uint32_t(code[0]) | std::uint32_t(code[1]) << 8 | std::uint32_t(code[2]) << 16 |
           std::uint32_t(code[3]) << 24;
}

// An instruction that only the operating system may run. Linux reports one
// as a plain SIGSEGV or SIGILL; Windows names it itself.
bool isPrivilegedInstruction(const InstructionBytes& code);

// A prefetch: a hint that some processors still fault on when its address
// is unmapped, although it must not. The thread runs it again.
bool isPrefetchInstruction(const InstructionBytes& code);

}  // namespace platform
