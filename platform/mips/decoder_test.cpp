// The MIPS decoders, over instruction words: the privileged instructions
// (the coprocessor 0 space and cache, and what user mode may run beside
// them), and the codes of the trap instructions.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/unit/instruction_word.h"
#include "trap_code.h"

TEST(MipsDecoder, KnowsWhatUserModeMayNotRun) {
    struct Case {
        const char* name;
        std::uint32_t word;
        bool privileged;
    };
    const Case cases[] = {
        {"mfc0 $2, $12", 0x40026000, true},
        {"mtc0 $2, $12", 0x40826000, true},
        {"dmfc0 $2, $14", 0x40227000, true},
        {"tlbwi", 0x42000002, true},
        {"eret", 0x42000018, true},
        {"wait", 0x42000020, true},
        {"di", 0x41606000, true},
        {"cache 0, 0($sp)", 0xBFA00000, true},
        {"cfc1 $2, $31", 0x4442F800, false},
        {"rdhwr $3, $29", 0x7C03E83B, false},
        {"syscall", 0x0000000C, false},
        {"break", 0x0000000D, false},
        {"teq $3, $0, 7", 0x006001F4, false},
        {"pref 0, 0($sp)", 0xCFA00000, false},
        {"lw $2, 0($sp)", 0x8FA20000, false},
        {"reserved opcode 0x3B", 0xEC000000, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPrivilegedWord(c.word), c.privileged) << c.name;
}

// The code of a trap instruction, which names the division's and the
// overflow's failures where qemu-user sends a plain SIGTRAP.
TEST(MipsDecoder, ReadsTheCodeOfATrap) {
    using platform::mips::notATrap;
    using platform::mips::trapCode;
    struct Case {
        const char* name;
        std::uint32_t word;
        long code;
    };
    const Case cases[] = {
        {"teq $3, $0, 7 (the division guard)", 0x006001F4, 7},
        {"teq $0, $0, 6", 0x000001B4, 6},
        {"tne $4, $5, 7", 0x008501F6, 7},
        {"tge $4, $5, 1023", 0x0085FFF0, 1023},
        {"teq $0, $0", 0x00000034, 0},
        {"break 7, as assemblers write it", 0x0007000D, 7},
        {"break with the code in its low ten bits", 0x000001CD, 7},
        {"break", 0x0000000D, 0},
        {"teqi $2, 0 (no code)", 0x044C0000, notATrap},
        {"syscall", 0x0000000C, notATrap},
        {"div $0, $3, $4", 0x0064001A, notATrap},
        {"lw $2, 0($sp)", 0x8FA20000, notATrap},
    };
    for (const Case& c : cases) EXPECT_EQ(trapCode(c.word), c.code) << c.name;
}
