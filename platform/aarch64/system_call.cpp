// The system call instruction for the AArch64 programs, which are linked
// with the C library but do not take its syscall() for their own calls:
// that routine moves every argument along by one register and then sets
// errno, which nothing here reads. The kernel takes the number in x8 and
// the arguments in x0 to x5, and gives the result in x0 (a value, or a
// negated error number); arguments a call does not take are ignored.
#include "platform/linux/system_call.h"

namespace platform::linux_abi {

long systemCall(long number, long a, long b, long c, long d, long e, long f) {
    register long x8 asm("x8") = number;
    register long x0 asm("x0") = a;
    register long x1 asm("x1") = b;
    register long x2 asm("x2") = c;
    register long x3 asm("x3") = d;
    register long x4 asm("x4") = e;
    register long x5 asm("x5") = f;
    asm volatile("svc #0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3), "r"(x4), "r"(x5) : "memory");
    return x0;
}

long systemCall3(long number, long a, long b, long c) {
    register long x8 asm("x8") = number;
    register long x0 asm("x0") = a;
    register long x1 asm("x1") = b;
    register long x2 asm("x2") = c;
    asm volatile("svc #0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2) : "memory");
    return x0;
}

}  // namespace platform::linux_abi
