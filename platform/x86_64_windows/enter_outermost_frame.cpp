// The routine must have correct unwind information although it clears rbp:
// it saves the caller's rbp and keeps its own frame in rbx instead. Body in
// rcx; 32 bytes of shadow space above the return address.
//
// A naked routine, so that it has debugging information like any other:
// the report's last caller line lies here, and addr2line names the routine
// and the line. Its unwind information is its own, written below; the
// compiler writes none for this file (processor.cmake).
#include "outermost_frame.h"

extern "C" __attribute__((naked)) void enterOutermostFrame(ProgramBody) {
    asm(".seh_proc enterOutermostFrame\n"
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
}
