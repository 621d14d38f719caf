// The compiler guards an integer division with `teq divisor, $zero, 7`, and
// code 6 is the overflow check's: a real MIPS kernel reads the code out of
// the trap instruction and sends SIGFPE with FPE_INTDIV or FPE_INTOVF for
// these two, which the common path takes. qemu-user sends SIGTRAP instead
// (si_code 128 for the conditional traps, TRAP_BRKPT for break); the code
// in the instruction tells them apart just as well, so both forms end as
// the division's or the overflow's failure, as on the kernel. Only those
// two signals are a trap's: a SIGSEGV (a stack overflow among them) is
// told by its own code and address, so nothing is read for it.
#include "linux_abi.h"  // this processor's
#include "platform/exception_status.h"
#include "platform/platform.h"
#include "trap_code.h"

namespace platform::linux_abi {

std::uint32_t statusFromTrap(int signal, const KernelContext* context) {
    if (signal != SIGTRAP && signal != SIGFPE) return 0;
    std::uint32_t word = 0;
    std::uintptr_t got = 0;
    auto address = static_cast<std::uintptr_t>(context->uc_mcontext.sc_pc);
    if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(address), &word,
                           sizeof word, &got))
        return 0;
    switch (mips::trapCode(word)) {
    case mips::divisionCheck: return statusIntegerDivideByZero;
    case mips::overflowCheck: return statusIntegerOverflow;
    default: return 0;
    }
}

}  // namespace platform::linux_abi
