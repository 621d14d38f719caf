// Windows keeps the whole exit code, so a failure code above 255 reaches
// the caller unchanged (a batch file sees it in ERRORLEVEL).
#include "platform/win32/windows_api.h"

namespace platform {

void ExitProcess(Dword status) {
    ::ExitProcess(status);
    __builtin_unreachable();
}

}  // namespace platform
