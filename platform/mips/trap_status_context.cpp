// For linux_platform_test.cpp: statusFromTrap asked with a context whose
// program counter is at an instruction. A file of its own, since the
// kernel's signal headers, which linux_abi.h takes its structures from,
// clash with the C library's, which the test framework includes.
#include "linux_abi.h"  // this processor's

std::uint32_t trapStatusAt(int signal, const std::uint32_t* instruction) {
    platform::linux_abi::KernelContext context{};
    context.uc_mcontext.sc_pc = reinterpret_cast<std::uintptr_t>(instruction);
    return platform::linux_abi::statusFromTrap(signal, &context);
}
