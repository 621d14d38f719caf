// faultContinuation on 64-bit POWER (ELFv2): takes the newest fault record,
// then branches to failAt with code, address and frame in r3, r4 and r5,
// and the faulting instruction in the link register, as though that
// instruction had called failAt. It runs with the faulting routine's
// registers, whose r2 may not be this program's TOC pointer, so it sets up
// its own first. The faulting routine's walk frame is the back chain at its
// frame pointer (r31), which backChainAt reads; r30 keeps it across the
// call: the thread never returns to the code that owned it.
#include <cstddef>

#include "runtime/exception_filter.h"

static_assert(offsetof(FaultRecord, faultAddress) == 0 && offsetof(FaultRecord, faultCode) == 8 &&
                  sizeof(FaultRecord::faultCode) == 1,
              "faultContinuation reads faultAddress at offset 0 and the byte faultCode at offset 8");

// The stack pointer is first aligned, and a frame of the least size (32
// bytes) made below it, in which the routines called keep their return
// addresses; its back chain is the faulting stack pointer (or, after a
// stack overflow, the reserved stack's top).
asm(".text\n"
    ".globl faultContinuation\n"
    ".type faultContinuation, @function\n"
    "faultContinuation:\n"
    "    bcl 20, 31, 1f\n"
    "1:  mflr 12\n"
    "    addis 2, 12, (.TOC.-1b)@ha\n"
    "    addi 2, 2, (.TOC.-1b)@l\n"
    "    clrrdi 1, 1, 4\n"
    "    stdu 1, -32(1)\n"
    "    mr 3, 31\n"
    "    bl backChainAt\n"
    "    nop\n"
    "    mr 30, 3\n"
    "    bl takeFaultRecord\n"
    "    nop\n"
    "    ld 4, 0(3)\n"
    "    lbz 3, 8(3)\n"
    "    mr 5, 30\n"
    "    mtlr 4\n"
    "    b failAt\n"
    ".size faultContinuation, .-faultContinuation\n");
