// The call of the program body as the outermost frame, on 32-bit ARM: r11,
// the frame pointer in ARM state, cleared, so that the body saves a null
// parent link. The stack is already 8-byte aligned, as every call finds it.
// A macro, not a routine: the call must be made in startProgram itself,
// whose name the report's last caller line then shows. The body goes
// through r12 first: where the caller keeps no frame pointer, r11 may be
// the register that holds it. The undefined instruction after the call is
// never reached: the body does not return.
#pragma once

#define ENTER_OUTERMOST_FRAME(body)                  \
    asm volatile("mov r12, %0\n\t"                   \
                 "mov r11, #0\n\t"                   \
                 "blx r12\n\t"                       \
                 ".inst 0xe7f000f0"                  \
                 :                                   \
                 : "r"(body)                         \
                 : "r12", "lr", "memory")
