// An instruction word of a processor with 32-bit little-endian
// instructions, as the decoders are shown it.
#pragma once

#include <cstdint>

#include "platform/processor.h"

inline bool isPrivilegedWord(std::uint32_t word) {
    platform::InstructionBytes code = {};
    for (int i = 0; i < 4; ++i) code[i] = static_cast<std::uint8_t>(word >> (8 * i));
    return platform::isPrivilegedInstruction(code);
}
