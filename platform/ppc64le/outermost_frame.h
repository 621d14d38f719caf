// The call of the program body as the outermost frame, on 64-bit POWER: a
// frame of the ABI's least size (32 bytes: back chain, CR save, LR save,
// TOC save) whose back chain is null, so that the body's walk frame has a
// null parent link, and in whose LR save slot the body keeps its return
// address into startProgram. A macro, not a routine: the call must be made
// in startProgram itself, whose name the report's last caller line then
// shows. The body is called through r12, as ELFv2 wants for a call of a
// routine's global entry, which sets up its TOC pointer from it.
#pragma once

#define ENTER_OUTERMOST_FRAME(body)                  \
    asm volatile("mr 12, %0\n\t"                     \
                 "mtctr 12\n\t"                      \
                 "clrrdi 1, 1, 4\n\t"                \
                 "li 0, 0\n\t"                       \
                 "stdu 0, -32(1)\n\t"                \
                 "bctrl\n\t"                         \
                 "trap"                              \
                 :                                   \
                 : "r"(body)                         \
                 : "r0", "r12", "ctr", "lr", "memory")
