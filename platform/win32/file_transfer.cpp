// Synchronous reads and writes on the standard handles: no overlapped
// structure, so each call returns once the transfer is done or has failed.
#include "platform/win32/windows_api.h"

namespace platform {

// DWORD is 32 bits on both targets, as Dword is, so Windows writes the
// count straight into the caller's: no copy, and no frame for one.
static_assert(sizeof(DWORD) == sizeof(Dword));

Bool ReadFile(Handle handle, void* buffer, Dword count, Dword* done) {
    // Windows clears the count itself; doing it here as well keeps the
    // promise for a call that it refuses before it starts.
    *done = 0;
    return ::ReadFile(win32::toWindows(handle), buffer, count, reinterpret_cast<DWORD*>(done), nullptr) ? 1 : 0;
}

Bool WriteFile(Handle handle, const void* buffer, Dword count, Dword* done) {
    *done = 0;
    return ::WriteFile(win32::toWindows(handle), buffer, count, reinterpret_cast<DWORD*>(done), nullptr) ? 1 : 0;
}

}  // namespace platform
