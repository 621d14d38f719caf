// The system call instruction for the 64-bit MIPS programs (n64), which
// are linked with the C library but do not take its syscall() for their
// own calls: that routine moves every argument along by one register and
// then sets errno, which nothing here reads. The kernel takes the number
// in v0 and the arguments in a0 to a5, and gives the result in v0, with a3
// set where it is an error number (positive), which systemCall negates.
// It may change the temporaries, and the argument registers, hi and lo.
// (The 32-bit programs, whose fifth and sixth arguments go on the stack,
// keep the C library's syscall().)
#include "platform/linux/system_call.h"

#include <sgidefs.h>

#if _MIPS_SIM != _MIPS_SIM_ABI64
#error "platform/mips/system_call.cpp is for the n64 programs"
#endif

namespace platform::linux_abi {

namespace {

inline long result(long value, long failed) { return failed != 0 ? -value : value; }

}  // namespace

long systemCall(long number, long a, long b, long c, long d, long e, long f) {
    register long v0 asm("$2") = number;
    register long a0 asm("$4") = a;
    register long a1 asm("$5") = b;
    register long a2 asm("$6") = c;
    register long a3 asm("$7") = d;
    register long a4 asm("$8") = e;
    register long a5 asm("$9") = f;
    asm volatile("syscall"
                 : "+r"(v0), "+r"(a0), "+r"(a1), "+r"(a2), "+r"(a3), "+r"(a4), "+r"(a5)
                 :
                 : "$1", "$3", "$10", "$11", "$12", "$13", "$14", "$15", "$24", "$25", "hi", "lo", "memory");
    return result(v0, a3);
}

long systemCall3(long number, long a, long b, long c) {
    register long v0 asm("$2") = number;
    register long a0 asm("$4") = a;
    register long a1 asm("$5") = b;
    register long a2 asm("$6") = c;
    register long a3 asm("$7");
    asm volatile("syscall"
                 : "+r"(v0), "+r"(a0), "+r"(a1), "+r"(a2), "=r"(a3)
                 :
                 : "$1", "$3", "$8", "$9", "$10", "$11", "$12", "$13", "$14", "$15", "$24", "$25", "hi", "lo",
                   "memory");
    return result(v0, a3);
}

}  // namespace platform::linux_abi
