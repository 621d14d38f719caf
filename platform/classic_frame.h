// The frame record that most processors' compilers build: the frame pointer
// points at the saved caller's frame pointer, with the return address in
// the next word above it. One step of a walk is two loads, and either may
// fault on a damaged chain.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace platform {

inline CallerLinks classicFrameStep(void* frame) {
    void* const* record = static_cast<void* const*>(frame);
    return {record[0], record[1]};
}

// The write side, for the tests' chains of made-up frames: a record of two
// words, designated by its own address.
constexpr std::size_t classicFrameWords = 2;
inline void* writeClassicFrame(void** record, void* parent, const void* returnAddress) {
    record[0] = parent;
    record[1] = const_cast<void*>(returnAddress);
    return record;
}

}  // namespace platform
