// The IBM Z privileged-instruction decoder, over instructions of 2, 4 and 6
// bytes as they lie in memory: the supervisor's and the channel
// subsystem's, and those of the problem state beside them, some of the
// same first byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "platform/processor.h"

namespace {

// Pads a short instruction to the full window the decoder takes, so a row lists just its own
// bytes. A list must not exceed instructionWindow (16) bytes, as the copy has no bound of its own.
bool isPrivileged(std::initializer_list<std::uint8_t> bytes) {
    // Zeroes the tail: after the two bytes of svc 0, code[2] to code[15] are 0, so the result
    // cannot hang on stack leftovers.
    platform::InstructionBytes code = {};
    std::size_t i = 0;
    for (std::uint8_t byte : bytes) code[i++] = byte;
    return platform::isPrivilegedInstruction(code);
}

}  // namespace

TEST(S390xDecoder, KnowsWhatTheProblemStateMayNotRun) {
    struct Case {
        const char* name;
        // Refers to an array that lives as long as cases; a Case copied out of the test would
        // dangle.
        std::initializer_list<std::uint8_t> bytes;
        bool privileged;
    };
    // The first byte alone does not decide: ptlb (B2 0D) is privileged, stck (B2 05) is not.
    const Case cases[] = {
        {"stctg %c0,%c0,0(%r15)", {0xEB, 0x00, 0xF0, 0x00, 0x00, 0x25}, true},
        {"lctlg %c0,%c0,0(%r15)", {0xEB, 0x00, 0xF0, 0x00, 0x00, 0x2F}, true},
        {"ptlb", {0xB2, 0x0D, 0x00, 0x00}, true},
        {"lpswe 0(%r15)", {0xB2, 0xB2, 0xF0, 0x00}, true},
        {"ssm 0(%r15)", {0x80, 0x00, 0xF0, 0x00}, true},
        {"stpx 0(%r15)", {0xB2, 0x11, 0xF0, 0x00}, true},
        {"sske %r1,%r2", {0xB2, 0x2B, 0x00, 0x12}, true},
        {"csch", {0xB2, 0x30, 0x00, 0x00}, true},
        {"stck 0(%r15)", {0xB2, 0x05, 0xF0, 0x00}, false},
        {"stckf 0(%r15)", {0xB2, 0x7C, 0xF0, 0x00}, false},
        {"ipm %r1", {0xB2, 0x22, 0x00, 0x10}, false},
        {"stfle 0(%r15)", {0xB2, 0xB0, 0xF0, 0x00}, false},
        {"ear %r1,%a0", {0xB2, 0x4F, 0x00, 0x10}, false},
        {"lgr %r1,%r2", {0xB9, 0x04, 0x00, 0x12}, false},
        {"sfpc %r1", {0xB3, 0x84, 0x00, 0x10}, false},
        {"lg %r2,0(%r15)", {0xE3, 0x20, 0xF0, 0x00, 0x00, 0x04}, false},
        {"mvhi 0(%r15),1", {0xE5, 0x4C, 0xF0, 0x00, 0x00, 0x01}, false},
        {"brasl %r14,.", {0xC0, 0xE5, 0x00, 0x00, 0x00, 0x00}, false},
        {"ar %r1,%r2", {0x1A, 0x12}, false},
        {"svc 0", {0x0A, 0x00}, false},
        {"the breakpoint 0x0001", {0x00, 0x01}, false},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch.
    for (const Case& c : cases) EXPECT_EQ(isPrivileged(c.bytes), c.privileged) << c.name;
}
