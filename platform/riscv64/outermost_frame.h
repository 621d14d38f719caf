// The call of the program body as the outermost frame, on RISC-V: s0, the
// frame pointer, cleared, so that the body saves a null parent link, and
// the stack aligned to 16 bytes. A macro, not a routine: the call must be
// made in startProgram itself, whose name the report's last caller line
// then shows. The body goes through t0 first: where the caller keeps no
// frame pointer, s0 may be the register that holds it.
#pragma once

#define ENTER_OUTERMOST_FRAME(body)                  \
    asm volatile("mv t0, %0\n\t"                     \
                 "andi sp, sp, -16\n\t"              \
                 "li s0, 0\n\t"                      \
                 "jalr t0\n\t"                       \
                 "unimp"                             \
                 :                                   \
                 : "r"(body)                         \
                 : "ra", "t0", "memory")
