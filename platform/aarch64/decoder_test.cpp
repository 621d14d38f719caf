// The AArch64 privileged-instruction decoder, over instruction words: the
// system register moves and operations of EL1 and above, and those EL0 may
// run beside them.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/unit/instruction_word.h"

TEST(AArch64Decoder, KnowsWhatUserModeMayNotRun) {
    struct Case {
        const char* name;
        std::uint32_t word;
        bool privileged;
    };
    const Case cases[] = {
        {"mrs x0, sctlr_el1", 0xD5381000, true},
        {"msr sctlr_el1, x0", 0xD5181000, true},
        {"tlbi vmalle1", 0xD508871F, true},
        {"msr daifset, #2", 0xD50342DF, true},
        {"hvc #0", 0xD4000002, true},
        {"smc #0", 0xD4000003, true},
        {"eret", 0xD69F03E0, true},
        {"mrs x0, tpidr_el0", 0xD53BD040, false},
        {"mrs x0, nzcv", 0xD53B4200, false},
        {"dc civac, x0", 0xD50B7E20, false},
        {"nop", 0xD503201F, false},
        {"svc #0", 0xD4000001, false},
        {"brk #0", 0xD4200000, false},
        {"ret", 0xD65F03C0, false},
        {"udf #0", 0x00000000, false},
        {"add x0, x0, #1", 0x91000400, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPrivilegedWord(c.word), c.privileged) << c.name;
}
