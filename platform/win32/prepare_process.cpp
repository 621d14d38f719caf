// A console filter runs in pipes and batch files, where nobody is there to
// answer a dialog box. A fault that the exception filter declines, and a
// drive that is not ready, must end or fail the process instead of
// waiting for a click: the exit status then still tells what happened.
//
// A stack overflow is handled on what is left of the stack: the system
// dispatches the exception there and calls the filter. The 64-bit
// dispatcher needs more of it than the one guard page that remains by
// default, so the thread keeps a larger reserve for that moment.
#include "platform/win32/windows_api.h"

namespace platform {

void prepareProcess() {
    const UINT quiet = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX;
    UINT previous = ::SetErrorMode(quiet);
    ::SetErrorMode(previous | quiet);
    ULONG reserve = 64 * 1024;
    ::SetThreadStackGuarantee(&reserve);
}

}  // namespace platform
