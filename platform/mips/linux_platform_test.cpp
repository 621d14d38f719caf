// The Linux platform on MIPS: the trap decoder (trap_status.cpp) reads the
// code of the trap instruction at the context's program counter for the
// signals that a trap raises, and for no other: a SIGSEGV may be a stack
// overflow, or a fault at an address that holds no instruction, and its
// code and address tell it. Linked into the Linux platform's tests.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

#include "platform/exception_status.h"
#include "trap_code.h"

// statusFromTrap for a context at instruction (trap_status_context.cpp).
std::uint32_t trapStatusAt(int signal, const std::uint32_t* instruction);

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
        EXPECT_EQ(trapStatusAt(SIGTRAP, &instruction), c.status) << c.name << ", SIGTRAP (qemu-user)";
        EXPECT_EQ(trapStatusAt(SIGFPE, &instruction), c.status) << c.name << ", SIGFPE (the kernel)";
        EXPECT_EQ(trapStatusAt(SIGSEGV, &instruction), 0u) << c.name << ", SIGSEGV";
        EXPECT_EQ(trapStatusAt(SIGBUS, &instruction), 0u) << c.name << ", SIGBUS";
    }
}
