// The call of the program body as the outermost frame, on x86-64 System V:
// rbp cleared, so that the body's parent link is null, and the stack
// aligned to 16 bytes for the call. A macro, not a routine: the call must
// be made in startProgram itself, whose name the report's last caller line
// then shows (a helper, even an inlined one, would be named instead).
#pragma once

#define ENTER_OUTERMOST_FRAME(body)                  \
    asm volatile("and $-16, %%rsp\n\t"               \
                 "xor %%ebp, %%ebp\n\t"              \
                 "call *%0\n\t"                      \
                 "ud2"                               \
                 :                                   \
                 : "a"(body)                         \
                 : "memory")
