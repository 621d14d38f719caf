// faultContinuation on RISC-V: takes the newest fault record, then jumps to
// failAt with code, address and frame in a0, a1 and a2, and the faulting
// instruction in ra, as though that instruction had called failAt. s1
// keeps the faulting frame across the call: the thread never returns to
// the code that owned it.
#include <cstddef>

#include "runtime/exception_filter.h"

static_assert(offsetof(FaultRecord, faultAddress) == 0 && offsetof(FaultRecord, faultCode) == 8 &&
                  sizeof(FaultRecord::faultCode) == 1,
              "faultContinuation reads faultAddress at offset 0 and the byte faultCode at offset 8");

asm(".text\n"
    ".globl faultContinuation\n"
    ".type faultContinuation, @function\n"
    "faultContinuation:\n"
    "    mv s1, s0\n"
    "    andi sp, sp, -16\n"
    "    call takeFaultRecord\n"
    "    ld a1, 0(a0)\n"
    "    lbu a0, 8(a0)\n"
    "    mv a2, s1\n"
    "    mv ra, a1\n"
    "    tail failAt\n"
    ".size faultContinuation, .-faultContinuation\n");
