// faultContinuation on 32-bit x86 (cdecl, Linux and Windows alike): code,
// address, frame on the stack above the return address, which is the
// faulting instruction.
#include <cstddef>

#include "platform/assembly.h"
#include "runtime/exception_filter.h"

static_assert(offsetof(FaultRecord, faultAddress) == 0 && offsetof(FaultRecord, faultCode) == 4 &&
                  sizeof(FaultRecord::faultCode) == 1,
              "faultContinuation reads faultAddress at offset 0 and the byte faultCode at offset 4");

asm(".text\n"
    ".globl " PLATFORM_SYMBOL(faultContinuation) "\n"
    PLATFORM_SYMBOL(faultContinuation) ":\n"
    "    mov %ebp, %ebx\n"
    "    and $-16, %esp\n"
    "    call " PLATFORM_SYMBOL(takeFaultRecord) "\n"
    "    sub $4, %esp\n"
    "    push %ebx\n"
    "    push (%eax)\n"
    "    movzbl 4(%eax), %ecx\n"
    "    push %ecx\n"
    "    push (%eax)\n"
    "    jmp " PLATFORM_SYMBOL(failAt) "\n");
