// The AArch64 instructions that user mode (EL0) may not run, which Linux
// reports as a plain undefined instruction. Only an instruction that has
// faulted is shown here, so a class that EL0 may partly use (the system
// register moves) is told by the field that makes it privileged.
#include "platform/processor.h"

namespace platform {

bool isPrivilegedInstruction(const InstructionBytes& code) {
    std::uint32_t word = std::uint32_t(code[0]) | std::uint32_t(code[1]) << 8 |
                         std::uint32_t(code[2]) << 16 | std::uint32_t(code[3]) << 24;
    if ((word & 0xFFC00000u) == 0xD5000000u) {  // system instructions and register moves
        unsigned op0 = (word >> 19) & 3;
        unsigned op1 = (word >> 16) & 7;
        unsigned crn = (word >> 12) & 15;
        if (op0 == 0) return crn == 4;  // msr to a processor-state field
        return op1 != 3;                // a register or operation of EL1 and above
    }
    if ((word & 0xFFE0001Fu) == 0xD4000002u) return true;  // hvc
    if ((word & 0xFFE0001Fu) == 0xD4000003u) return true;  // smc
    if ((word & 0xFFFFFBFFu) == 0xD69F0BFFu) return true;  // eretaa, eretab
    return word == 0xD69F03E0u;                            // eret
}

}  // namespace platform
