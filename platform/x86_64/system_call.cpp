// The system call instruction, for the x86-64 program built without a C
// library. The kernel takes the number in rax and the arguments in rdi,
// rsi, rdx, r10, r8 and r9, and clobbers rcx and r11; arguments a call
// does not take are ignored.
#include "platform/linux/system_call.h"

namespace platform::linux_abi {

long systemCall(long number, long a, long b, long c, long d, long e, long f) {
    long result;
    register long r10 asm("r10") = d;
    register long r8 asm("r8") = e;
    register long r9 asm("r9") = f;
    asm volatile("syscall"
                 : "=a"(result)
                 : "0"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8), "r"(r9)
                 : "rcx", "r11", "memory");
    return result;
}

long systemCall3(long number, long a, long b, long c) {
    long result;
    asm volatile("syscall" : "=a"(result) : "0"(number), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
    return result;
}

}  // namespace platform::linux_abi
