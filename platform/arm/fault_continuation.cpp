// faultContinuation on 32-bit ARM, in ARM state: takes the newest fault
// record, then branches to failAt with code, address and frame in r0, r1
// and r2, and the faulting instruction in lr, as though that instruction
// had called failAt. r4 keeps the faulting frame and r5 the faulting lr
// across the call: the thread never returns to the code that owned them.
//
// A division by zero is raised by the division helpers' handler
// (division_by_zero.cpp), which the helper reaches with lr still the
// return address into the routine that divided: that failure is reported
// at the call of the helper, the instruction before that return address,
// as a processor with a trapping divide reports the divide itself.
#include <cstddef>

#include "runtime/exception_filter.h"

static_assert(sizeof(void*) == 4 && offsetof(FaultRecord, faultCode) == 4, "the record's layout");

asm(".text\n"
    ".arm\n"
    ".globl faultContinuation\n"
    ".type faultContinuation, %function\n"
    "faultContinuation:\n"
    "    mov r4, r11\n"
    "    mov r5, lr\n"
    "    bic r6, sp, #7\n"
    "    mov sp, r6\n"
    "    bl takeFaultRecord\n"
    "    ldr r1, [r0]\n"
    "    ldrb r0, [r0, #4]\n"
    "    ldr r2, 2f\n"
    "1:  add r2, pc, r2\n"
    "    cmp r1, r2\n"
    "    biceq r1, r5, #1\n"  // the return address, without the Thumb bit
    "    subeq r1, r1, #4\n"  // bl and blx are four bytes in either state
    "    mov r2, r4\n"
    "    mov lr, r1\n"
    "    b failAt\n"
    "2:  .word divisionFaultPoint - (1b + 8)\n"
    ".size faultContinuation, .-faultContinuation\n");
