// A console filter runs in pipes and batch files, where nobody is there to
// answer a dialog box. A fault that the exception filter declines, and a
// drive that is not ready, must end or fail the process instead of
// waiting for a click: the exit status then still tells what happened.
#include "platform/win32/windows_api.h"

namespace platform {

void prepareProcess() {
    const UINT quiet = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX;
    UINT previous = ::SetErrorMode(quiet);
    ::SetErrorMode(previous | quiet);
}

}  // namespace platform
