// One step of the report's frame walk on Windows x64, where GCC points rbp
// into the middle of a frame: the routine's unwind information first, the
// classic record for a routine that has none.
#pragma once

#include "platform/classic_frame.h"
#include "platform/win32/unwind_step.h"

namespace platform {

inline CallerLinks frameStep(void* frame, const void* address) {
    CallerLinks links;
    if (win32::unwindStep(frame, address, links)) return links;
    return classicFrameStep(frame);
}

// Where a frame's parent link lies, for code that must change it.
inline void** parentLinkOf(void* frame) { return static_cast<void**>(frame); }

// For the tests: a made-up frame in frameRecordWords words at record, whose
// step gives parent and returnAddress; gives the frame pointer of it. Made-up
// code addresses have no unwind information, so the step reads it as the
// classic record.
constexpr std::size_t frameRecordWords = classicFrameWords;
inline void* writeFrame(void** record, void* parent, const void* returnAddress) {
    return writeClassicFrame(record, parent, returnAddress);
}

}  // namespace platform
