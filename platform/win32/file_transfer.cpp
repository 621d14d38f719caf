// Synchronous reads and writes on the standard handles: no overlapped
// structure, so each call returns once the transfer is done or has failed.
#include "platform/win32/windows_api.h"

namespace platform {

Bool ReadFile(Handle handle, void* buffer, Dword count, Dword* done) {
    // Windows clears the count itself; doing it here as well keeps the
    // promise for a call that it refuses before it starts.
    *done = 0;
    DWORD moved = 0;
    BOOL ok = ::ReadFile(win32::toWindows(handle), buffer, count, &moved, nullptr);
    *done = moved;
    return ok ? 1 : 0;
}

Bool WriteFile(Handle handle, const void* buffer, Dword count, Dword* done) {
    *done = 0;
    DWORD moved = 0;
    BOOL ok = ::WriteFile(win32::toWindows(handle), buffer, count, &moved, nullptr);
    *done = moved;
    return ok ? 1 : 0;
}

}  // namespace platform
