// faultContinuation on x86-64 System V: takes the newest fault record,
// then jumps to failAt with code, address and frame in edi, rsi and rdx,
// and the faulting instruction pushed as its return address. rbx keeps the
// faulting frame across the call: the thread never returns to the code
// that owned it.
#include <cstddef>

#include "runtime/exception_filter.h"

static_assert(offsetof(FaultRecord, faultAddress) == 0 && offsetof(FaultRecord, faultCode) == 8 &&
                  sizeof(FaultRecord::faultCode) == 1,
              "faultContinuation reads faultAddress at offset 0 and the byte faultCode at offset 8");

asm(".text\n"
    ".globl faultContinuation\n"
    ".type faultContinuation, @function\n"
    "faultContinuation:\n"
    "    mov %rbp, %rbx\n"
    "    and $-16, %rsp\n"
    "    call takeFaultRecord\n"
    "    movzbl 8(%rax), %edi\n"
    "    mov (%rax), %rsi\n"
    "    mov %rbx, %rdx\n"
    "    push %rsi\n"
    "    jmp failAt\n"
    ".size faultContinuation, .-faultContinuation\n");
