// One step of the report's frame walk, for every platform layer: where a
// routine keeps the classic frame record (the caller's frame pointer, then
// the return address), two loads; on Windows x64, where GCC points rbp into
// the middle of a frame, the routine's unwind information first.
#pragma once

#include "platform/platform.h"
#include "platform/win32/unwind_step.h"

namespace platform {

inline CallerLinks frameStep(void* frame, const void* address) {
#if defined(__x86_64__) && defined(_WIN32)
    CallerLinks links;
    if (win32::unwindStep(frame, address, links)) return links;
#else
    (void)address;
#endif
    void* const* record = static_cast<void* const*>(frame);
    return {record[0], record[1]};
}

}  // namespace platform
