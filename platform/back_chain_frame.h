// The frame of a processor whose stack frames start with a back chain and
// whose routines save their return address in the caller's frame (64-bit
// POWER, IBM Z). A walk frame is the stack pointer a routine was entered
// with: at it lies the caller's back chain, the caller's own entry stack
// pointer and so the parent link, and at a fixed offset the slot in which
// the routine saved its return address. One step of a walk is two loads,
// and either may fault on a damaged chain.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace platform {

inline CallerLinks backChainFrameStep(void* frame, std::size_t returnAddressOffset) {
    void* const* record = static_cast<void* const*>(frame);
    return {record[0], record[returnAddressOffset / sizeof(void*)]};
}

// For the tests: the words from the back chain up to the return address
// slot, as a frame of that layout whose step gives parent and
// returnAddress; gives its walk frame, the record itself.
inline void* writeBackChainFrame(void** record, std::size_t returnAddressOffset, void* parent,
                                 const void* returnAddress) {
    record[0] = parent;
    record[returnAddressOffset / sizeof(void*)] = const_cast<void*>(returnAddress);
    return record;
}

}  // namespace platform

// The back chain at a frame pointer, or null where it cannot be read
// (platform/back_chain_frame.cpp).
extern "C" void* backChainAt(const void* framePointer);
