// The call of the program body as the outermost frame, on AArch64: x29
// cleared, so that the body's frame record holds a null parent link (the
// stack pointer is always 16-byte aligned here). A macro, not a routine:
// the call must be made in startProgram itself, whose name the report's
// last caller line then shows. The body goes through x16 first: where the
// caller keeps no frame pointer, x29 may be the register that holds it.
#pragma once

#define ENTER_OUTERMOST_FRAME(body)                  \
    asm volatile("mov x16, %0\n\t"                   \
                 "mov x29, #0\n\t"                   \
                 "blr x16\n\t"                       \
                 "brk #0"                            \
                 :                                   \
                 : "r"(body)                         \
                 : "x16", "x30", "memory")
