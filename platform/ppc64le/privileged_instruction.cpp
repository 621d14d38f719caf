// The 64-bit POWER instructions that user mode (problem state) may not run.
// Linux names them itself (SIGILL with ILL_PRVOPC or ILL_PRVREG); this
// decoder serves where a plain illegal instruction is reported. Only an
// instruction that has faulted is shown here, so a class that user mode may
// partly use (mfspr, mtspr) is told by the field that makes it privileged.
#include "platform/processor.h"

namespace platform {

namespace {

// A special-purpose register whose number has the 0x10 bit set is
// privileged. The number's two 5-bit halves are swapped in the instruction.
bool isPrivilegedSpr(std::uint32_t word) {
    unsigned spr = ((word >> 16) & 0x1F) | ((word >> 11) & 0x1F) << 5;
    return (spr & 0x10) != 0;
}

}  // namespace

bool isPrivilegedInstruction(const InstructionBytes& code) {
    std::uint32_t word = littleEndianWord(code);
    unsigned primary = word >> 26;
    unsigned extended = (word >> 1) & 0x3FF;
    if (primary == 19) {
        switch (extended) {
        case 18:   // rfid
        case 274:  // hrfid
        case 370:  // stop
        case 402:  // doze
        case 434:  // nap
        case 466:  // sleep
        case 498:  // rvwinkle
            return true;
        default: return false;
        }
    }
    if (primary != 31) return false;
    switch (extended) {
    case 339:  // mfspr
    case 467:  // mtspr
        return isPrivilegedSpr(word);
    case 83:   // mfmsr
    case 146:  // mtmsr
    case 178:  // mtmsrd
    case 210:  // mtsr
    case 242:  // mtsrin
    case 595:  // mfsr
    case 659:  // mfsrin
    case 274:  // tlbiel
    case 306:  // tlbie
    case 566:  // tlbsync
    case 402:  // slbmte
    case 434:  // slbie
    case 498:  // slbia
    case 851:  // slbmfev
    case 915:  // slbmfee
    case 206:  // msgsnd
    case 238:  // msgclr
        return true;
    default: return false;
    }
}

}  // namespace platform
