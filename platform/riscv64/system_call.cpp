// The system call instruction for the RISC-V programs, which are linked with
// the C library but do not take its syscall() for their own calls: that
// routine moves every argument along by one register and then sets errno,
// which nothing here reads, about a sixth of a block's work outside the
// look-up. The kernel takes the number in a7 and the arguments in a0 to
// a5, and gives the result in a0 (a value, or a negated error number);
// arguments a call does not take are ignored.
#include "platform/linux/system_call.h"

namespace platform::linux_abi {

long systemCall(long number, long a, long b, long c, long d, long e, long f) {
    register long a7 asm("a7") = number;
    register long a0 asm("a0") = a;
    register long a1 asm("a1") = b;
    register long a2 asm("a2") = c;
    register long a3 asm("a3") = d;
    register long a4 asm("a4") = e;
    register long a5 asm("a5") = f;
    asm volatile("ecall" : "+r"(a0) : "r"(a7), "r"(a1), "r"(a2), "r"(a3), "r"(a4), "r"(a5) : "memory");
    return a0;
}

long systemCall3(long number, long a, long b, long c) {
    register long a7 asm("a7") = number;
    register long a0 asm("a0") = a;
    register long a1 asm("a1") = b;
    register long a2 asm("a2") = c;
    asm volatile("ecall" : "+r"(a0) : "r"(a7), "r"(a1), "r"(a2) : "memory");
    return a0;
}

}  // namespace platform::linux_abi
