#include "platform/win32/windows_api.h"

namespace platform {

Dword GetFileType(Handle handle) { return ::GetFileType(win32::toWindows(handle)); }

Bool CloseHandle(Handle handle) { return ::CloseHandle(win32::toWindows(handle)) ? 1 : 0; }

}  // namespace platform
