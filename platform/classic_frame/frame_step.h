// The frame_step.h of a processor whose compiler builds the classic frame
// record (x86 on Linux, AArch64: the pair x29, x30): its processor.cmake
// puts platform/classic_frame on the include path instead of writing one.
#pragma once

#include "platform/classic_frame.h"

namespace platform {

// One step of the report's frame walk.
inline CallerLinks frameStep(void* frame, const void*) { return classicFrameStep(frame); }

// Where a frame's parent link lies, for code that must change it.
inline void** parentLinkOf(void* frame) { return static_cast<void**>(frame); }

// For the tests: a made-up frame in frameRecordWords words at record, whose
// step gives parent and returnAddress; gives the frame pointer of it.
constexpr std::size_t frameRecordWords = classicFrameWords;
inline void* writeFrame(void** record, void* parent, const void* returnAddress) {
    return writeClassicFrame(record, parent, returnAddress);
}

}  // namespace platform
