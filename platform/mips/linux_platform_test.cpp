// The Linux platform on MIPS: the trap decoder (trap_status.cpp) reads the
// code of the trap instruction at the context's program counter for the
// signals that a trap raises, and for no other: a SIGSEGV may be a stack
// overflow, or a fault at an address that holds no instruction, and its
// code and address tell it. Linked into the Linux platform's tests.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

#include "linux_abi.h"  // this processor's
#include "platform/exception_status.h"
#include "trap_code.h"

TEST(MipsTrapStatus, ReadsTheTrapCodeOnlyForTheSignalsATrapRaises) {
    // teq $zero, $zero, code: the compiler's guards of a division and of
    // an overflow.
    struct Case {
        const char* name;
        long code;
        std::uint32_t status;
    };
    const Case cases[] = {
        {"a division's guard", platform::mips::divisionCheck, platform::statusIntegerDivideByZero},
        {"an overflow's guard", platform::mips::overflowCheck, platform::statusIntegerOverflow},
    };
    for (const Case& c : cases) {
        static std::uint32_t instruction;
        instruction = std::uint32_t(c.code) << 6 | 0x34;
        ASSERT_EQ(platform::mips::trapCode(instruction), c.code) << c.name;
        platform::linux_abi::KernelContext context{};
        context.uc_mcontext.sc_pc = reinterpret_cast<std::uintptr_t>(&instruction);
        EXPECT_EQ(platform::linux_abi::statusFromTrap(SIGTRAP, &context), c.status) << c.name << ", SIGTRAP (qemu-user)";
        EXPECT_EQ(platform::linux_abi::statusFromTrap(SIGFPE, &context), c.status) << c.name << ", SIGFPE (the kernel)";
        EXPECT_EQ(platform::linux_abi::statusFromTrap(SIGSEGV, &context), 0u) << c.name << ", SIGSEGV";
        EXPECT_EQ(platform::linux_abi::statusFromTrap(SIGBUS, &context), 0u) << c.name << ", SIGBUS";
    }
}
