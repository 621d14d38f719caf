// The kernel's struct sigaction as rt_sigaction takes it: handler, flags,
// restorer, then a mask of 64 signals. On 32-bit x86 and 32-bit ARM the
// kernel's headers give only the older layout of the sigaction call, with
// a 32-bit mask, so the processor folders there take this one instead.
#pragma once

#include <asm/signal.h>

namespace platform::linux_abi {

// The older struct names its handler field through a macro.
#undef sa_handler
struct KernelSigaction {
    __sighandler_t sa_handler;
    unsigned long sa_flags;
    void (*sa_restorer)();
    // 64 signals in unsigned long words, as every set the kernel takes.
    unsigned long sa_mask[64 / (8 * sizeof(unsigned long))];
};

}  // namespace platform::linux_abi
