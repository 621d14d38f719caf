// The routine must have correct unwind information although it clears rbp:
// it saves the caller's rbp and keeps its own frame in rbx instead. Body in
// rcx; 32 bytes of shadow space above the return address.
#include "outermost_frame.h"

asm(".text\n"
    ".globl enterOutermostFrame\n"
    ".def enterOutermostFrame; .scl 2; .type 32; .endef\n"
    ".seh_proc enterOutermostFrame\n"
    "enterOutermostFrame:\n"
    "    push %rbp\n"
    "    .seh_pushreg %rbp\n"
    "    push %rbx\n"
    "    .seh_pushreg %rbx\n"
    "    mov %rsp, %rbx\n"
    "    .seh_setframe %rbx, 0\n"
    "    .seh_endprologue\n"
    "    and $-16, %rsp\n"
    "    sub $32, %rsp\n"
    "    xor %ebp, %ebp\n"
    "    call *%rcx\n"
    "    ud2\n"
    ".seh_endproc\n");
