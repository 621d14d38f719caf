// The compiler guards an integer division with `teq divisor, $zero, 7`, and
// code 6 is the overflow check's: a real MIPS kernel reads the code out of
// the trap instruction (teq and the other conditional traps, or break) and
// sends SIGFPE with FPE_INTDIV or FPE_INTOVF for these two, which the
// common path takes. qemu-user sends SIGTRAP instead (si_code 128 for the
// conditional traps, TRAP_BRKPT for break); the code in the instruction
// tells them apart just as well, so both forms end as the division's or
// the overflow's failure, as on the kernel.
#include "linux_abi.h"  // this processor's
#include "platform/exception_status.h"
#include "platform/platform.h"

namespace platform::linux_abi {

namespace {

constexpr long notATrap = -1;

// The code of a conditional trap or a break, or notATrap.
long trapCode(std::uint32_t word) {
    if (word >> 26 != 0) return notATrap;  // not in the SPECIAL space
    unsigned function = word & 0x3F;
    // tge, tgeu, tlt, tltu, teq and tne: a ten-bit code.
    if (function >= 0x30 && function <= 0x36 && function != 0x35) return (word >> 6) & 0x3FF;
    if (function != 0x0D) return notATrap;
    // break: twenty bits, where assemblers put a small code in the upper
    // ten; the kernel reads it either way, and so does this.
    unsigned code = (word >> 6) & 0xFFFFF;
    if (code >= 1u << 10) code = (code & 0x3FF) << 10 | code >> 10;
    return code;
}

}  // namespace

std::uint32_t statusFromTrap(const KernelContext* context) {
    constexpr long overflowCheck = 6, divisionCheck = 7;
    std::uint32_t word = 0;
    std::uintptr_t got = 0;
    auto address = static_cast<std::uintptr_t>(context->uc_mcontext.sc_pc);
    if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(address), &word,
                           sizeof word, &got))
        return 0;
    switch (trapCode(word)) {
    case divisionCheck: return statusIntegerDivideByZero;
    case overflowCheck: return statusIntegerOverflow;
    default: return 0;
    }
}

}  // namespace platform::linux_abi
