// The call of the program body as the outermost frame, on 64-bit IBM Z: a
// frame of the ABI's register save area (160 bytes) whose back chain is
// null, so that the body's walk frame has a null parent link, and in whose
// save area the body keeps its return address into startProgram. A macro,
// not a routine: the call must be made in startProgram itself, whose name
// the report's last caller line then shows. The stack pointer is 8-byte
// aligned at all times here.
#pragma once

#define ENTER_OUTERMOST_FRAME(body)                  \
    asm volatile("lgr %%r1, %0\n\t"                  \
                 "aghi %%r15, -160\n\t"              \
                 "lghi %%r0, 0\n\t"                  \
                 "stg %%r0, 0(%%r15)\n\t"            \
                 "basr %%r14, %%r1\n\t"              \
                 "j .+2"                             \
                 :                                   \
                 : "a"(body)                         \
                 : "r0", "r1", "r14", "memory")
