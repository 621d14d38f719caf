// resetFpu on MIPS: the floating-point control and status register to
// round to nearest, with the traps of an invalid operation, a division by
// zero and an overflow enabled and those of underflow and inexact results
// not, as the x87 control word of the other builds has them; flags, causes
// and flush to zero cleared. A cause bit written together with its enable
// would trap at once, so the causes are cleared in the same write.
#include "runtime/runtime.h"

void resetFpu() {
    constexpr unsigned invalidOperation = 1u << 11, divisionByZero = 1u << 10, overflow = 1u << 9;
    asm volatile("ctc1 %0, $31" : : "r"(invalidOperation | divisionByZero | overflow) : "memory");
}
