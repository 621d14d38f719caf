// The 32-bit ARM instructions that user mode may not run, which Linux
// reports as a plain undefined instruction. Only an instruction that has
// faulted is shown here, and only in ARM state, the state the programs
// are built in, so a class that user mode may partly use (the system
// control coprocessor, the floating-point system registers) is told by
// the register that makes it privileged.
#include "platform/processor.h"

namespace platform {

namespace {

// A move to or from the system control coprocessor (cp15), one register
// (mcr, mrc) or two (mcrr, mrrc). User mode has the thread ID registers
// (c13: TPIDRURW, and TPIDRURO for reading) and the old barrier
// operations (c7: isb, dsb, dmb); every other register belongs to the
// kernel.
bool isSystemControlAccess(std::uint32_t word) {
    constexpr std::uint32_t systemControl = 15;
    if ((word & 0x0FE00F00u) == 0x0C400000u + (systemControl << 8)) return true;  // mcrr, mrrc
    if ((word & 0x0F000F10u) != 0x0E000010u + (systemControl << 8)) return false;
    unsigned op1 = (word >> 21) & 7;
    bool read = (word >> 20) & 1;
    unsigned crn = (word >> 16) & 15;
    unsigned crm = word & 15;
    unsigned op2 = (word >> 5) & 7;
    if (op1 != 0) return true;
    if (crn == 13 && crm == 0) return !(op2 == 2 || (op2 == 3 && read));
    if (crn == 7) return !((crm == 5 && op2 == 4) || (crm == 10 && (op2 == 4 || op2 == 5)));
    return true;
}

}  // namespace

bool isPrivilegedInstruction(const InstructionBytes& code) {
    std::uint32_t word = std::uint32_t(code[0]) | std::uint32_t(code[1]) << 8 |
                         std::uint32_t(code[2]) << 16 | std::uint32_t(code[3]) << 24;
    if ((word >> 28) == 0xF) {  // the unconditional space
        if ((word & 0xFE5FFFE0u) == 0xF84D0500u) return true;  // srs
        return (word & 0xFE50FFFFu) == 0xF8100A00u;            // rfe
    }
    if (isSystemControlAccess(word)) return true;
    // vmrs, vmsr of a floating-point system register other than FPSCR
    // (FPSID, MVFR0, MVFR1, FPEXC)
    if ((word & 0x0FE00FFFu) == 0x0EE00A10u) return ((word >> 16) & 15) != 1;
    if ((word & 0x0FFF0FFFu) == 0x014F0000u) return true;  // mrs from the SPSR
    if ((word & 0x0FB0FFF0u) == 0x0120F000u) return (word >> 22) & 1;  // msr to the SPSR
    if ((word & 0x0FB0F000u) == 0x0320F000u) return (word >> 22) & 1;  // msr to the SPSR, immediate
    if ((word & 0x0FB00EFFu) == 0x01000200u) return true;  // mrs from a banked register
    if ((word & 0x0FB0FEF0u) == 0x0120F200u) return true;  // msr to a banked register
    if ((word & 0x0E400000u) == 0x08400000u) return true;  // ldm, stm of the user or saved registers (^)
    if ((word & 0x0FF000F0u) == 0x01400070u) return true;  // hvc
    if ((word & 0x0FFFFFF0u) == 0x01600070u) return true;  // smc
    return (word & 0x0FFFFFFFu) == 0x0160006Eu;            // eret
}

}  // namespace platform
