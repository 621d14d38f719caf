// The x86 instruction decoders, over bytes: every instruction each one
// knows, the bytes around every range it knows, and its prefix limit from
// both sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/processor.h"

namespace {

// The code after `prefixes` copies of a prefix byte, in a buffer longer
// than the decoders' window: a decoder that reads past its limit finds
// the instruction there instead of failing at random.
struct Code {
    std::uint8_t bytes[32] = {};
    Code(std::size_t prefixes, std::vector<std::uint8_t> instruction, std::uint8_t prefix = 0x66) {
        std::memset(bytes, prefix, prefixes);
        std::memcpy(bytes + prefixes, instruction.data(), instruction.size());
    }
    const platform::InstructionBytes& window() const {
        return *reinterpret_cast<const platform::InstructionBytes*>(bytes);
    }
};

struct Case {
    std::vector<std::uint8_t> instruction;
    bool known;
};

}  // namespace

TEST(X86Decoders, KnowEveryPrivilegedInstructionAndNothingBesideTheirRanges) {
    const Case cases[] = {
        {{0xF4}, true},  {{0xFA}, true},  {{0xFB}, true},   // hlt, cli, sti
        {{0xF3}, false}, {{0xF5}, false}, {{0xF9}, false}, {{0xFC}, false},
        {{0xE4}, true},  {{0xE5}, true},  {{0xE6}, true},  {{0xE7}, true},  // in, out imm8
        {{0xE3}, false}, {{0xE8, 0, 0, 0, 0}, false},
        {{0xEC}, true},  {{0xED}, true},  {{0xEE}, true},  {{0xEF}, true},  // in, out dx
        {{0xEB, 0}, false}, {{0xF0, 0x90}, false},
        {{0x6C}, true},  {{0x6D}, true},  {{0x6E}, true},  {{0x6F}, true},  // ins, outs
        {{0x6B, 0xC0, 1}, false}, {{0x70, 0}, false},
        {{0x0F, 0x01, 0x10}, true}, {{0x0F, 0x06}, true}, {{0x0F, 0x08}, true},
        {{0x0F, 0x09}, true}, {{0x0F, 0x20, 0xC0}, true}, {{0x0F, 0x21, 0xC0}, true},
        {{0x0F, 0x22, 0xC0}, true}, {{0x0F, 0x23, 0xC0}, true}, {{0x0F, 0x30}, true},
        {{0x0F, 0x32}, true}, {{0x0F, 0x35}, true},
        {{0x0F, 0x00, 0xC0}, false}, {{0x0F, 0x05}, false}, {{0x0F, 0x0B}, false},  // syscall, ud2
        {{0x0F, 0x24}, false}, {{0x0F, 0x31}, false}, {{0x0F, 0x34}, false},  // rdtsc, sysenter
        {{0x0F, 0x0D, 0x08}, false}, {{0x90}, false}, {{0xCC}, false},
        {{0x8B, 0x04, 0x25, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        for (std::size_t prefixes : {0u, 1u, 3u}) {
            EXPECT_EQ(platform::isPrivilegedInstruction(Code(prefixes, c.instruction).window()), c.known)
                << std::hex << int(c.instruction[0]) << " " << (c.instruction.size() > 1 ? int(c.instruction[1]) : -1)
                << " after " << prefixes;
        }
    }
    // REX prefixes too, before the opcode.
    EXPECT_TRUE(platform::isPrivilegedInstruction(Code(2, {0xF4}, 0x48).window()));
}

TEST(X86Decoders, KnowBothPrefetches) {
    const Case cases[] = {
        {{0x0F, 0x0D, 0x08}, true}, {{0x0F, 0x18, 0x08}, true},
        {{0x0F, 0x0C}, false},      {{0x0F, 0x0E}, false},
        {{0x0F, 0x17}, false},      {{0x0F, 0x19}, false},
        {{0x0D, 0x18}, false},      {{0xF4}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::isPrefetchInstruction(Code(0, c.instruction).window()), c.known)
            << std::hex << int(c.instruction[1]);
        EXPECT_EQ(platform::isPrefetchInstruction(Code(2, c.instruction, 0xF3).window()), c.known)
            << std::hex << int(c.instruction[1]) << " after two prefixes";
    }
}

// An instruction is at most 15 bytes long. The privileged decoder looks
// past at most 15 prefix bytes, the prefetch decoder past 14 (its opcode
// has two bytes); one more is not looked past.
TEST(X86Decoders, LookPastTheirPrefixLimitAndNoFurther) {
    struct Limit {
        bool (*decoder)(const platform::InstructionBytes&);
        std::vector<std::uint8_t> instruction;
        std::size_t limit;
    };
    const Limit limits[] = {
        {platform::isPrivilegedInstruction, {0xF4}, 15},
        {platform::isPrefetchInstruction, {0x0F, 0x18, 0x08}, 14},
    };
    for (const Limit& l : limits) {
        for (std::size_t prefixes = l.limit - 1; prefixes <= l.limit + 1; ++prefixes) {
            EXPECT_EQ(l.decoder(Code(prefixes, l.instruction).window()), prefixes <= l.limit)
                << std::hex << int(l.instruction[0]) << std::dec << " after " << prefixes;
        }
    }
}
