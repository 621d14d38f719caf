// One step of the report's frame walk on 64-bit IBM Z, whose programs are
// built with a back chain (-mbackchain, processor.cmake): each frame starts
// with the stack pointer of the caller's frame, and a routine saves its
// registers, the return address (r14) among them, in the save area of its
// caller's frame, r14 112 bytes in. So a walk frame here is a routine's
// entry stack pointer (its caller's frame), which is also what GCC's
// __builtin_frame_address gives: the back chain there is the caller's own
// entry stack pointer (the parent link), and 112 bytes on lies the return
// address into the caller. The outermost frame, which startProgram builds,
// has a null back chain.
#pragma once

#include "platform/back_chain_frame.h"

namespace platform {

constexpr std::size_t returnAddressSlot = 14 * 8;

inline CallerLinks frameStep(void* frame, const void*) {
    return backChainFrameStep(frame, returnAddressSlot);
}

// Where a frame's parent link lies, for code that must change it.
inline void** parentLinkOf(void* frame) { return static_cast<void**>(frame); }

// For the tests: a made-up frame in frameRecordWords words at record, whose
// step gives parent and returnAddress; gives its walk frame.
constexpr std::size_t frameRecordWords = returnAddressSlot / sizeof(void*) + 1;
inline void* writeFrame(void** record, void* parent, const void* returnAddress) {
    return writeBackChainFrame(record, returnAddressSlot, parent, returnAddress);
}

}  // namespace platform
