// The MIPS instructions that only the kernel may run, which Linux reports
// as a plain SIGILL: everything in the coprocessor 0 space (mfc0, mtc0,
// the TLB instructions, eret, wait, di, ei, ...) and cache. In user mode
// they raise a coprocessor-unusable exception, which the kernel turns into
// the same signal as a reserved instruction.
#include "platform/processor.h"

namespace platform {

bool isPrivilegedInstruction(const InstructionBytes& code) {
    std::uint32_t word = littleEndianWord(code);
    constexpr std::uint32_t coprocessor0 = 0x10, cache = 0x2F;
    std::uint32_t opcode = word >> 26;
    return opcode == coprocessor0 || opcode == cache;
}

}  // namespace platform
