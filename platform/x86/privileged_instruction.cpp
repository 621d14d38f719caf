// The x86 instructions that raise a general-protection fault in user mode
// because only the kernel may run them. An instruction is at most 15 bytes
// long, prefixes included.
#include "platform/processor.h"
#include "platform/x86/instruction_prefixes.h"

namespace platform {

bool isPrivilegedInstruction(const InstructionBytes& code) {
    unsigned i = 0;
    while (i < 15 && (x86::isLegacyPrefix(code[i]) || x86::isRexPrefix(code[i]))) ++i;
    std::uint8_t op = code[i];
    if (op == 0xF4 || op == 0xFA || op == 0xFB) return true;           // hlt, cli, sti
    if ((op >= 0xE4 && op <= 0xE7) || (op >= 0xEC && op <= 0xEF)) return true;  // in, out
    if (op >= 0x6C && op <= 0x6F) return true;                           // ins, outs
    if (op != 0x0F) return false;
    switch (code[i + 1]) {
    case 0x01:  // lgdt, lidt, lmsw, invlpg, ...
    case 0x06:  // clts
    case 0x08:  // invd
    case 0x09:  // wbinvd
    case 0x20: case 0x21: case 0x22: case 0x23:  // mov to and from control and debug registers
    case 0x30:  // wrmsr
    case 0x32:  // rdmsr
    case 0x35:  // sysexit
        return true;
    default:
        return false;
    }
}

}  // namespace platform
