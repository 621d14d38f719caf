// The bytes of an instruction at a code address, for the decoders of
// platform/processor.h: read through ReadProcessMemory, since the address
// is that of a faulting instruction and may itself be unmapped.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/processor.h"

namespace platform {

// What decoder says of the instructionWindow bytes at address; false where
// they cannot all be read.
inline bool instructionAt(std::uintptr_t address, bool (*decoder)(const InstructionBytes&)) {
    InstructionBytes code;
    std::uintptr_t got = 0;
    if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(address), code, sizeof code,
                           &got))
        return false;
    return decoder(code);
}

}  // namespace platform
