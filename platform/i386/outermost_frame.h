// The call of the program body as the outermost frame, on 32-bit x86: ebp
// cleared, so that the body's parent link is null, and the stack aligned to
// 16 bytes for the call. 32-bit Windows finds its handlers through a list
// kept in the thread block, not by unwinding, so this needs no unwind
// information there. A macro, not a routine: the call must be made in
// startProgram itself, whose name the report's last caller line then shows.
#pragma once

#define ENTER_OUTERMOST_FRAME(body)                  \
    asm volatile("and $-16, %%esp\n\t"               \
                 "xor %%ebp, %%ebp\n\t"              \
                 "call *%0\n\t"                      \
                 "ud2"                               \
                 :                                   \
                 : "a"(body)                         \
                 : "memory")
