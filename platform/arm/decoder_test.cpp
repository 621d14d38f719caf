// The 32-bit ARM privileged-instruction decoder, over ARM-state words:
// the system control registers, the saved and banked status registers,
// the exception returns and calls of the kernel and hypervisor, and what
// user mode may run beside them.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/unit/instruction_word.h"

// Runs a fixed table of instruction words through isPrivilegedWord and compares each answer with
// the one written beside it. Rows that must be refused come first, then near neighbours that must
// not be, so a mask that is too wide fails as surely as one that is too narrow. The rows share no
// state, and their order does not affect the result.
TEST(ArmDecoder, KnowsWhatUserModeMayNotRun) {
    struct Case {
        const char* name;
        // The top four bits are the condition field: 0xE (always) in most rows, but 0xF in the
        // srsdb, rfeia and cps rows, which belong to the unconditional encodings.
        std::uint32_t word;
        // False does not mean that the instruction runs on quietly: svc, bkpt and udf trap too,
        // but not for want of privilege.
        bool privileged;
    };
    // Several rows differ from a neighbour by a single bit, so keep such pairs together when
    // changing the table. Bit 20 parts the write of TPIDRURO (0xEE0D0F70, true) from its read
    // (0xEE1D0F70, false); bit 22 parts the exception return 0xE8FD800F from the plain pop
    // 0xE8BD800F.
    const Case cases[] = {
        {"mrc p15, 0, r0, c1, c0, 0 (SCTLR)", 0xEE110F10, true},
        {"mcr p15, 0, r0, c1, c0, 0", 0xEE010F10, true},
        {"mcr p15, 0, r0, c8, c7, 0 (TLB)", 0xEE080F17, true},
        {"mrrc p15, 0, r0, r1, c2", 0xEC510F02, true},
        {"mcr p15, 0, r0, c13, c0, 3 (TPIDRURO written)", 0xEE0D0F70, true},
        {"mrs r0, spsr", 0xE14F0000, true},
        {"msr spsr_fsxc, r0", 0xE16FF000, true},
        {"msr spsr_f, #0xf0000000", 0xE368F20F, true},
        {"mrs r0, sp_usr", 0xE1050200, true},
        {"msr elr_hyp, r0", 0xE12EF300, true},
        {"srsdb sp!, #19", 0xF96D0513, true},
        {"rfeia r0", 0xF8900A00, true},
        {"ldm sp, {r0-r3}^", 0xE8DD000F, true},
        {"ldm sp!, {r0-r3, pc}^", 0xE8FD800F, true},
        {"hvc #0", 0xE1400070, true},
        {"smc #0", 0xE1600070, true},
        {"eret", 0xE160006E, true},
        {"vmrs r0, fpexc", 0xEEF80A10, true},
        {"vmsr fpexc, r0", 0xEEE80A10, true},
        {"vmrs r0, fpsid", 0xEEF00A10, true},
        {"mrc p15, 0, r0, c13, c0, 3 (TPIDRURO)", 0xEE1D0F70, false},
        {"mrc p15, 0, r0, c13, c0, 2 (TPIDRURW)", 0xEE1D0F50, false},
        {"mcr p15, 0, r0, c13, c0, 2", 0xEE0D0F50, false},
        {"mcr p15, 0, r0, c7, c10, 5 (dmb)", 0xEE070FBA, false},
        {"mcr p15, 0, r0, c7, c5, 4 (isb)", 0xEE070F95, false},
        {"mrc p14, 0, r0, c0, c1, 0 (debug)", 0xEE100E11, false},
        {"mrs r0, apsr", 0xE10F0000, false},
        {"msr apsr_nzcvq, r0", 0xE128F000, false},
        {"vmrs r0, fpscr", 0xEEF10A10, false},
        {"vmsr fpscr, r0", 0xEEE10A10, false},
        {"pop {r0-r3, pc}", 0xE8BD800F, false},
        {"svc #0", 0xEF000000, false},
        {"bkpt #0", 0xE1200070, false},
        {"udf #0", 0xE7F000F0, false},
        {"cps #19 (ignored in user mode)", 0xF1020013, false},
        {"wfi", 0xE320F003, false},
        {"nop", 0xE320F000, false},
        {"add r0, r0, #1", 0xE2800001, false},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run lists all wrong rows, each by its
    // name.
    for (const Case& c : cases) EXPECT_EQ(isPrivilegedWord(c.word), c.privileged) << c.name;
}
