/*
 * Passes on the calling thread's last Windows error code, unchanged.
 */
#include "platform/win32/windows_api.h"

namespace platform {

Dword GetLastError() { return ::GetLastError(); }

}  // namespace platform
