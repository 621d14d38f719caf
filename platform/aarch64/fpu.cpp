// resetFpu on AArch64: FPCR to round to nearest with no trap enabled (the
// processors users have raise no floating-point traps at all) and no
// flush to zero; FPSR's sticky flags cleared.
#include "runtime/runtime.h"

void resetFpu() { asm volatile("msr fpcr, xzr\n\tmsr fpsr, xzr" ::: "memory"); }
