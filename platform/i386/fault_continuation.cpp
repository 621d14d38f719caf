// faultContinuation on 32-bit x86 (cdecl, Linux and Windows alike): code,
// address, frame on the stack above the return address, which is the
// faulting instruction.
#include "runtime/exception_filter.h"

#define PLATFORM_STRINGIFY2(x) #x
#define PLATFORM_STRINGIFY(x) PLATFORM_STRINGIFY2(x)
#define PLATFORM_SYMBOL(name) PLATFORM_STRINGIFY(__USER_LABEL_PREFIX__) #name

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
