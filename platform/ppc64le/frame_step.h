// One step of the report's frame walk on 64-bit POWER (ELFv2). Each frame
// starts with the back chain, the stack pointer of the caller's frame; a
// routine saves its return address in the caller's frame, 16 bytes above
// that frame's back chain. So a walk frame here is a routine's entry stack
// pointer (its caller's frame): the back chain there is the caller's own
// entry stack pointer (the parent link), and 16 bytes on lies the return
// address into the caller. The outermost frame, which startProgram builds,
// has a null back chain.
#pragma once

#include "platform/back_chain_frame.h"

namespace platform {

constexpr std::size_t returnAddressSlot = 16;

inline CallerLinks frameStep(void* frame, const void*) {
    return backChainFrameStep(frame, returnAddressSlot);
}

// Where the parent link of the routine that owns this frame address
// (__builtin_frame_address(0), GCC's frame pointer: the bottom of its own
// frame) lies: in the caller's frame, at the back chain of that frame.
inline void** parentLinkOf(void* frameAddress) { return *static_cast<void***>(frameAddress); }

// For the tests: a made-up frame in frameRecordWords words at record, whose
// step gives parent and returnAddress; gives its walk frame.
constexpr std::size_t frameRecordWords = returnAddressSlot / sizeof(void*) + 1;
inline void* writeFrame(void** record, void* parent, const void* returnAddress) {
    return writeBackChainFrame(record, returnAddressSlot, parent, returnAddress);
}

}  // namespace platform
