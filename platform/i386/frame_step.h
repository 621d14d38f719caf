// One step of the report's frame walk: the classic frame record.
#pragma once

#include "platform/classic_frame.h"

namespace platform {

inline CallerLinks frameStep(void* frame, const void*) { return classicFrameStep(frame); }

// Where a frame's parent link lies, for code that must change it.
inline void** parentLinkOf(void* frame) { return static_cast<void**>(frame); }

}  // namespace platform
