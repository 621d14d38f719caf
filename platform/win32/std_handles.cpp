// The handles as the process got them; a missing one (null, or the invalid
// handle) is handed on untested and fails at its first use.
#include "platform/win32/windows_api.h"

namespace platform {

Handle GetStdHandle(Dword which) { return win32::fromWindows(::GetStdHandle(which)); }

}  // namespace platform
