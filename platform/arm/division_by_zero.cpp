// What a division by zero does on 32-bit ARM. The processors of Debian's
// armhf (ARMv7-A) and armel (ARMv5TE) have no divide instruction, so the
// compiler calls the run-time ABI's division helpers (__aeabi_idiv,
// __aeabi_uidivmod, __aeabi_ldivmod, ...), and on a zero divisor these
// call __aeabi_idiv0 or __aeabi_ldiv0. The ABI lets a program supply those
// two; the ones here raise the division's failure (200) as a trapping
// divide would.
//
// libgcc's own would raise SIGFPE with raise(), which reaches the
// filter as a signal the process sent itself (si_code SI_TKILL), stopped
// inside raise(), with whatever the C library left in the frame pointer.
// Taking every such signal as a division would make any sent SIGFPE a
// fault with a made-up address. Instead these send the thread the
// kernel's own form of a division by zero (SIGFPE with FPE_INTDIV, which
// rt_tgsigqueueinfo allows a process to send itself), and send it from
// here, where the registers are still those of the routine that divided:
// the helpers branch here with lr the return address into that routine,
// and with its stack pointer and frame pointer untouched.
// faultContinuation recognises divisionFaultPoint, where the signal
// arrives, and reports the helper's call.
//
// Should the filter decline the fault, the signal's default action is in
// place when the branch back sends it again, and it ends the process as
// an untaken SIGFPE does. Should the signal be blocked, neither sending
// arrives, and the undefined instruction after them raises a fault that
// cannot be blocked, instead of a loop.
#include <asm/siginfo.h>
#include <asm/signal.h>
#include <asm/unistd.h>

#include <cstddef>

// What the data below spells out.
static_assert(sizeof(siginfo_t) == 128 && offsetof(siginfo_t, si_code) == 8, "the signal's information");

#define ARM_STRINGIFY2(x) #x
#define ARM_STRINGIFY(x) ARM_STRINGIFY2(x)

asm(".text\n"
    ".arm\n"
    ".globl __aeabi_idiv0\n"
    ".type __aeabi_idiv0, %function\n"
    ".globl __aeabi_ldiv0\n"
    ".type __aeabi_ldiv0, %function\n"
    ".globl divisionFaultPoint\n"
    "__aeabi_idiv0:\n"
    "__aeabi_ldiv0:\n"
    "    mov r5, #2\n"
    "1:  mov r7, #" ARM_STRINGIFY(__NR_getpid) "\n"
    "    svc #0\n"
    "    mov r4, r0\n"
    "    mov r7, #" ARM_STRINGIFY(__NR_gettid) "\n"
    "    svc #0\n"
    "    mov r1, r0\n"
    "    mov r0, r4\n"
    "    mov r2, #" ARM_STRINGIFY(SIGFPE) "\n"
    "    ldr r3, 3f\n"
    "2:  add r3, pc, r3\n"
    "    ldr r7, 4f\n"
    "    svc #0\n"
    "divisionFaultPoint:\n"
    "    subs r5, r5, #1\n"
    "    bne 1b\n"
    "    .inst 0xe7f000f0\n"  // udf #0
    "3:  .word divisionSignal - (2b + 8)\n"
    "4:  .word " ARM_STRINGIFY(__NR_rt_tgsigqueueinfo) "\n"
    ".size __aeabi_idiv0, .-__aeabi_idiv0\n"
    ".size __aeabi_ldiv0, .-__aeabi_ldiv0\n"
    // The signal's information: signal number, error number, code, and
    // no address (the filter takes the faulting instruction from the
    // registers), padded to the kernel's 128 bytes.
    ".section .rodata\n"
    ".balign 4\n"
    "divisionSignal:\n"
    "    .word " ARM_STRINGIFY(SIGFPE) ", 0, " ARM_STRINGIFY(FPE_INTDIV) "\n"
    "    .space 128 - 12\n"
    ".text\n");
