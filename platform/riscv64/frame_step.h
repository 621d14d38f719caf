// One step of the report's frame walk on RISC-V: the frame pointer (s0)
// points at the top of the frame, the caller's stack pointer, and the
// return address and the caller's frame pointer lie in the two words just
// below it.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace platform {

inline CallerLinks frameStep(void* frame, const void*) {
    void* const* top = static_cast<void* const*>(frame);
    return {top[-2], top[-1]};
}

// Where a frame's parent link lies, for code that must change it.
inline void** parentLinkOf(void* frame) { return static_cast<void**>(frame) - 2; }

// For the tests: a made-up frame in frameRecordWords words at record, whose
// step gives parent and returnAddress; gives the frame pointer of it, just
// above the two words.
constexpr std::size_t frameRecordWords = 2;
inline void* writeFrame(void** record, void* parent, const void* returnAddress) {
    record[0] = parent;
    record[1] = const_cast<void*>(returnAddress);
    return record + 2;
}

}  // namespace platform
