// The 64-bit POWER privileged-instruction decoder, over instruction words:
// the machine state and segment moves, the special-purpose registers whose
// number marks them privileged, and those user mode may use beside them.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/unit/instruction_word.h"

TEST(Ppc64Decoder, KnowsWhatUserModeMayNotRun) {
    struct Case {
        const char* name;
        std::uint32_t word;
        bool privileged;
    };
    const Case cases[] = {
        {"mfmsr r3", 0x7C6000A6, true},
        {"mtmsrd r3", 0x7C600164, true},
        {"mfspr r3, srr0", 0x7C7A02A6, true},
        {"mtspr sprg0, r3", 0x7C7043A6, true},
        {"mfspr r3, pvr", 0x7C7F42A6, true},
        {"tlbie r3", 0x7C001A64, true},
        {"rfid", 0x4C000024, true},
        {"mflr r0", 0x7C0802A6, false},
        {"mtctr r12", 0x7D8903A6, false},
        {"mfspr r3, xer", 0x7C6102A6, false},
        {"mftb r3", 0x7C6C42A6, false},
        {"sc", 0x44000002, false},
        {"trap", 0x7FE00008, false},
        {"bctrl", 0x4E800421, false},
        {"blr", 0x4E800020, false},
        {"add r3, r3, r4", 0x7C632214, false},
        {"illegal, opcode 0", 0x00000000, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPrivilegedWord(c.word), c.privileged) << c.name;
}
