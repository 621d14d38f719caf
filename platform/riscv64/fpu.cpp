// resetFpu on RISC-V: fcsr to round to nearest, its accrued flags cleared.
// RISC-V has no floating-point traps to enable.
#include "runtime/runtime.h"

void resetFpu() { asm volatile("fscsr zero" ::: "memory"); }
