// The report's frame walk on Windows: the classic frame record on 32-bit
// x86, the routine's unwind information where it has one on x64.
#include "platform/win32/unwind_step.h"
#include "platform/win32/windows_api.h"

namespace platform {

CallerLinks readFrame(void* frame, const void* address) {
#if defined(__x86_64__)
    CallerLinks links;
    if (win32::unwindStep(frame, address, links)) return links;
#else
    (void)address;
#endif
    void* const* record = static_cast<void* const*>(frame);
    return {record[0], record[1]};
}

}  // namespace platform
