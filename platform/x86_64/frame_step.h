// One step of the report's frame walk: the classic frame record.
#pragma once

#include "platform/classic_frame.h"

namespace platform {

inline CallerLinks frameStep(void* frame, const void*) { return classicFrameStep(frame); }

}  // namespace platform
