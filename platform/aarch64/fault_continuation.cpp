// faultContinuation on AArch64: takes the newest fault record, then
// branches to failAt with code, address and frame in w0, x1 and x2, and the
// faulting instruction in the link register, as though that instruction had
// called failAt. x19 keeps the faulting frame across the call: the thread
// never returns to the code that owned it.
#include <cstddef>

#include "runtime/exception_filter.h"

static_assert(offsetof(FaultRecord, faultAddress) == 0 && offsetof(FaultRecord, faultCode) == 8 &&
                  sizeof(FaultRecord::faultCode) == 1,
              "faultContinuation reads faultAddress at offset 0 and the byte faultCode at offset 8");

asm(".text\n"
    ".globl faultContinuation\n"
    ".type faultContinuation, %function\n"
    "faultContinuation:\n"
    "    mov x19, x29\n"
    "    mov x9, sp\n"
    "    and x9, x9, #-16\n"
    "    mov sp, x9\n"
    "    bl takeFaultRecord\n"
    "    ldr x1, [x0]\n"
    "    ldrb w0, [x0, #8]\n"
    "    mov x2, x19\n"
    "    mov x30, x1\n"
    "    b failAt\n"
    ".size faultContinuation, .-faultContinuation\n");
