// The call of the program body as the outermost frame, on MIPS: $fp
// cleared, so that the body saves a null parent link, and the stack aligned
// to 16 bytes with the 16 bytes below the caller's frame that an o32 callee
// may store its arguments into (n64 callees use none; the same space there
// keeps the two alike). The body is called through $t9 ($25), from which a
// position-independent routine computes its global pointer. A macro, not a
// routine: the call must be made in startProgram itself, whose name the
// report's last caller line then shows. The body goes into $t9 first:
// where the caller keeps no frame pointer, $fp may be the register that
// holds it.
#pragma once

#include <asm/sgidefs.h>

// The addition of a pointer: addiu would cut an n64 address to 32 bits.
#if _MIPS_SIM == _MIPS_SIM_ABI64
#define PLATFORM_ADD_TO_POINTER "daddiu"
#else
#define PLATFORM_ADD_TO_POINTER "addiu"
#endif

#define ENTER_OUTERMOST_FRAME(body)                  \
    asm volatile(".set push\n\t"                     \
                 ".set noreorder\n\t"                \
                 "move $25, %0\n\t"                  \
                 "move $fp, $zero\n\t"               \
                 "li $8, -16\n\t"                    \
                 "and $sp, $sp, $8\n\t"              \
                 PLATFORM_ADD_TO_POINTER " $sp, $sp, -16\n\t" \
                 "jalr $25\n\t"                      \
                 "nop\n\t"                           \
                 "break\n\t"                         \
                 ".set pop"                          \
                 :                                   \
                 : "r"(body)                         \
                 : "$8", "$25", "$31", "memory")
