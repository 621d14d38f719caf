// The RISC-V privileged-instruction decoder, over instruction words: the
// registers of higher privilege levels and the SYSTEM instructions beside
// ecall and ebreak, and what user mode may run beside them.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/unit/instruction_word.h"

TEST(RiscvDecoder, KnowsWhatUserModeMayNotRun) {
    struct Case {
        const char* name;
        std::uint32_t word;
        bool privileged;
    };
    const Case cases[] = {
        {"csrr a0, sstatus", 0x10002573, true},
        {"csrr a0, mstatus", 0x30002573, true},
        {"csrw sstatus, a0", 0x10051073, true},
        {"sret", 0x10200073, true},
        {"mret", 0x30200073, true},
        {"wfi", 0x10500073, true},
        {"sfence.vma", 0x12000073, true},
        {"csrr a0, cycle", 0xC0002573, false},
        {"frcsr a0", 0x00302573, false},
        {"ecall", 0x00000073, false},
        {"ebreak", 0x00100073, false},
        {"no such SYSTEM instruction (funct3 4)", 0x00004073, false},
        {"addi a0, a0, 1", 0x00150513, false},
        {"c.nop", 0x00000001, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPrivilegedWord(c.word), c.privileged) << c.name;
}
