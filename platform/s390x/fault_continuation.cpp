// faultContinuation on 64-bit IBM Z: takes the newest fault record, then
// jumps to failAt with code, address and frame in r2, r3 and r4, and the
// faulting instruction in the return register r14, as though that
// instruction had called failAt. The faulting routine's walk frame is the
// back chain at its frame pointer (r11), which backChainAt reads; r10
// keeps it across the call: the thread never returns to the code that
// owned it.
#include <cstddef>

#include "runtime/exception_filter.h"

static_assert(offsetof(FaultRecord, faultAddress) == 0 && offsetof(FaultRecord, faultCode) == 8 &&
                  sizeof(FaultRecord::faultCode) == 1,
              "faultContinuation reads faultAddress at offset 0 and the byte faultCode at offset 8");

// The stack pointer is first aligned, and a register save area (160 bytes)
// made below it for the routines called.
asm(".text\n"
    ".globl faultContinuation\n"
    ".type faultContinuation, @function\n"
    "faultContinuation:\n"
    "    lgr %r2, %r11\n"
    "    nill %r15, 0xfff8\n"
    "    aghi %r15, -160\n"
    "    brasl %r14, backChainAt@PLT\n"
    "    lgr %r10, %r2\n"
    "    brasl %r14, takeFaultRecord@PLT\n"
    "    lg %r3, 0(%r2)\n"
    "    llgc %r2, 8(%r2)\n"
    "    lgr %r4, %r10\n"
    "    lgr %r14, %r3\n"
    "    jg failAt@PLT\n"
    ".size faultContinuation, .-faultContinuation\n");
