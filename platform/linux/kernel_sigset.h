// The size of the kernel's signal set, which rt_sigaction, rt_sigprocmask
// and ppoll are told: that of the mask in this processor's kernel struct
// sigaction (8 bytes for the 64 signals of most processors). Included
// where linux_abi.h has defined KernelSigaction.
#pragma once

namespace platform::linux_abi {

constexpr long kernelSigsetSize = sizeof(KernelSigaction::sa_mask);

}  // namespace platform::linux_abi
