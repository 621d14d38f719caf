// faultContinuation on Windows x64: code, address, frame in ecx, rdx, r8,
// with 32 bytes of shadow space above the return address, which is the
// faulting instruction.
#include <cstddef>

#include "runtime/exception_filter.h"

static_assert(offsetof(FaultRecord, faultAddress) == 0 && offsetof(FaultRecord, faultCode) == 8 &&
                  sizeof(FaultRecord::faultCode) == 1,
              "faultContinuation reads faultAddress at offset 0 and the byte faultCode at offset 8");

asm(".text\n"
    ".globl faultContinuation\n"
    "faultContinuation:\n"
    "    mov %rbp, %rbx\n"
    "    and $-16, %rsp\n"
    "    sub $32, %rsp\n"
    "    call takeFaultRecord\n"
    "    movzbl 8(%rax), %ecx\n"
    "    mov (%rax), %rdx\n"
    "    mov %rbx, %r8\n"
    "    push %rdx\n"
    "    jmp failAt\n");
