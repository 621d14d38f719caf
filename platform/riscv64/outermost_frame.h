// The call of the program body as the outermost frame, on RISC-V: s0, the
// frame pointer, cleared, so that the body saves a null parent link, and
// the stack aligned to 16 bytes. A macro, not a routine: the call must be
// made in startProgram itself, whose name the report's last caller line
// then shows.
#pragma once

#define ENTER_OUTERMOST_FRAME(body)                  \
    asm volatile("andi sp, sp, -16\n\t"              \
                 "li s0, 0\n\t"                      \
                 "jalr %0\n\t"                       \
                 "unimp"                             \
                 :                                   \
                 : "r"(body)                         \
                 : "ra", "memory")
