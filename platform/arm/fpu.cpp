// resetFpu on 32-bit ARM. With the hard-float ABI (armhf) the VFP's FPSCR
// goes to round to nearest, no flush to zero, no default NaN, no trap
// enabled (the cores of ARMv7-A mostly cannot trap anyway) and its
// cumulative flags cleared. With the soft-float ABI (armel) the arithmetic
// is done by library routines that keep no modes or flags, and the
// processor may have no floating-point unit at all: there is nothing to
// reset, and touching FPSCR could itself be an undefined instruction.
#include "runtime/runtime.h"

void resetFpu() {
#if defined(__ARM_FP)
    asm volatile("vmsr fpscr, %0" ::"r"(0) : "memory");
#endif
}
