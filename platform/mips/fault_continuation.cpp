// faultContinuation on MIPS: takes the newest fault record, then jumps to
// failAt with code, address and frame in $a0, $a1 and $a2, and the faulting
// instruction in $ra, as though that instruction had called failAt. $s0
// keeps the faulting frame across the call: the thread never returns to
// the code that owned it.
//
// The code is position-independent, as every routine here: it calls
// through the global offset table, so it first finds its global pointer
// from its own address, which bal gives it (the faulting thread's $gp may
// belong to any routine). A routine is entered with its address in $t9.
// o32 keeps $gp in $s1 across the call, where n64 has the callee keep it,
// and gives each callee 16 bytes of the caller's stack for its arguments.
//
// The faulting instruction may have sat in a branch's delay slot: the
// kernel then reports the branch, and so does the report. The branch is
// not run again, since the thread resumes here.
#include <cstddef>

#include <asm/sgidefs.h>

#include "runtime/exception_filter.h"

// Both forms read the address as a word of the pointer's size and the
// code as the byte after it (at 8 with n64, at 4 with o32).
static_assert(offsetof(FaultRecord, faultAddress) == 0 && offsetof(FaultRecord, faultCode) == sizeof(void*) &&
                  sizeof(FaultRecord::faultCode) == 1,
              "faultContinuation reads faultAddress at offset 0 and the byte faultCode right after it");

#if _MIPS_SIM == _MIPS_SIM_ABI64
asm(".text\n"
    ".globl faultContinuation\n"
    ".type faultContinuation, @function\n"
    "faultContinuation:\n"
    "    .set push\n"
    "    .set noreorder\n"
    "    move $16, $fp\n"
    "    li $8, -16\n"
    "    and $sp, $sp, $8\n"
    "    bal .LfaultContinuationHere\n"
    "    nop\n"
    ".LfaultContinuationHere:\n"
    "    lui $gp, %hi(%neg(%gp_rel(.LfaultContinuationHere)))\n"
    "    daddu $gp, $gp, $31\n"
    "    daddiu $gp, $gp, %lo(%neg(%gp_rel(.LfaultContinuationHere)))\n"
    "    ld $25, %call16(takeFaultRecord)($gp)\n"
    "    jalr $25\n"
    "    nop\n"
    "    ld $5, 0($2)\n"
    "    lbu $4, 8($2)\n"
    "    move $6, $16\n"
    "    move $31, $5\n"
    "    ld $25, %call16(failAt)($gp)\n"
    "    jr $25\n"
    "    nop\n"
    "    .set pop\n"
    ".size faultContinuation, .-faultContinuation\n");
#else
asm(".text\n"
    ".globl faultContinuation\n"
    ".type faultContinuation, @function\n"
    "faultContinuation:\n"
    "    .set push\n"
    "    .set noreorder\n"
    "    move $16, $fp\n"
    "    li $8, -16\n"
    "    and $sp, $sp, $8\n"
    "    addiu $sp, $sp, -16\n"
    "    bal .LfaultContinuationHere\n"
    "    nop\n"
    ".LfaultContinuationHere:\n"
    "    lui $gp, %hi(_gp_disp)\n"
    "    addiu $gp, $gp, %lo(_gp_disp)\n"
    "    addu $gp, $gp, $31\n"
    "    move $17, $gp\n"
    "    lw $25, %call16(takeFaultRecord)($gp)\n"
    "    jalr $25\n"
    "    nop\n"
    "    move $gp, $17\n"
    "    lw $5, 0($2)\n"
    "    lbu $4, 4($2)\n"
    "    move $6, $16\n"
    "    move $31, $5\n"
    "    lw $25, %call16(failAt)($gp)\n"
    "    jr $25\n"
    "    nop\n"
    "    .set pop\n"
    ".size faultContinuation, .-faultContinuation\n");
#endif
