// The IBM Z instructions that a program in the problem state may not run:
// those of the supervisor (the PSW, the control registers, the prefix, the
// clocks' comparators, storage keys, the translation tables) and the
// channel subsystem's. The kernel names them itself (SIGILL with
// ILL_PRVOPC); this decoder serves where a plain illegal operation is
// reported, as under qemu-user. An instruction is 2, 4 or 6 bytes, its
// first byte and, for some formats, a second one naming the operation;
// memory holds it big-endian, so the bytes read in order.
#include "platform/processor.h"

namespace platform {

namespace {

// The second byte of a privileged operation whose first byte is 0xB2.
bool isPrivilegedB2(std::uint8_t operation) {
    switch (operation) {
    case 0x02:  // stidp
    case 0x04:  // sck
    case 0x06:  // sckc
    case 0x07:  // stckc
    case 0x08:  // spt
    case 0x09:  // stpt
    case 0x0D:  // ptlb
    case 0x10:  // spx
    case 0x11:  // stpx
    case 0x12:  // stap
    case 0x1A:  // cfc
    case 0x21:  // ipte
    case 0x29:  // iske
    case 0x2A:  // rrbe
    case 0x2B:  // sske
    case 0x2C:  // tb
    case 0x2E:  // pgin
    case 0x2F:  // pgout
    case 0x46:  // stura
    case 0x48:  // palb
    case 0x4B:  // lura
    case 0x50:  // csp
    case 0x76:  // xsch
    case 0x77:  // rp
    case 0x7D:  // stsi
    case 0xB1:  // stfl
    case 0xB2:  // lpswe
        return true;
    default:
        return operation >= 0x30 && operation <= 0x3C;  // csch ... schm, the channel subsystem
    }
}

}  // namespace

bool isPrivilegedInstruction(const InstructionBytes& code) {
    switch (code[0]) {
    case 0x80:  // ssm
    case 0x82:  // lpsw
    case 0x83:  // diag
    case 0xAC:  // stnsm
    case 0xAD:  // stosm
    case 0xAE:  // sigp
    case 0xB1:  // lra
    case 0xB6:  // stctl
    case 0xB7:  // lctl
        return true;
    case 0xB2: return isPrivilegedB2(code[1]);
    case 0xB9:  // lurag, sturg, cspg, idte
        return code[1] == 0x05 || code[1] == 0x25 || code[1] == 0x8A || code[1] == 0x8E;
    case 0xE3: return code[5] == 0x03;                     // lrag
    case 0xEB: return code[5] == 0x25 || code[5] == 0x2F;  // stctg, lctlg
    default: return false;
    }
}

}  // namespace platform
