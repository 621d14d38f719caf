// resetFpu on 64-bit POWER: the FPSCR to round to nearest, its exception
// flags cleared and no exception enabled. A POWER processor traps
// floating-point exceptions only where the kernel also sets the thread's
// floating-point exception mode (prctl PR_SET_FPEXC), which qemu-user
// refuses; so that the programs behave the same on the machines they are
// tested on and those they run on, none is enabled, as on AArch64.
#include "runtime/runtime.h"

void resetFpu() { asm volatile("mtfsf 255, %0" : : "d"(0.0) : "memory"); }
