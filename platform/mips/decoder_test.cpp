// The MIPS privileged-instruction decoder, over instruction words: the
// coprocessor 0 space and cache, and what user mode may run beside them.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/unit/instruction_word.h"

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
