// The RISC-V instructions that user mode may not run, which Linux reports
// as a plain illegal instruction: an access to a control and status
// register of a higher privilege level (bits 9 and 8 of its number), and
// the SYSTEM instructions beside ecall and ebreak (sret, mret, wfi,
// sfence.vma, ...).
#include "platform/processor.h"

namespace platform {

bool isPrivilegedInstruction(const InstructionBytes& code) {
    std::uint32_t word = littleEndianWord(code);
    constexpr std::uint32_t system = 0x73;
    if ((word & 0x7F) != system) return false;  // compressed ones included: none is privileged
    unsigned funct3 = (word >> 12) & 7;
    if (funct3 == 0) return word != 0x00000073u && word != 0x00100073u;  // not ecall, ebreak
    if (funct3 == 4) return false;  // no such instruction
    unsigned csr = word >> 20;
    return ((csr >> 8) & 3) != 0;
}

}  // namespace platform
