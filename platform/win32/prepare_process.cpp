// A console filter runs in pipes and batch files, where nobody is there to
// answer a dialog box. A fault that the exception filter declines, and a
// drive that is not ready, must end or fail the process instead of
// waiting for a click: the exit status then still tells what happened.
//
// A stack overflow is handled on what is left of the stack: the system
// dispatches the exception there and calls the filter. The 64-bit
// dispatcher needs more of it than the one guard page that remains by
// default, so the thread keeps a larger reserve for that moment.
// SetThreadStackGuarantee came with Windows Vista (and the x64 Server 2003
// SP1): the programs also start on Windows XP, so it is looked up here and
// left out where kernel32 has none.
#include "platform/win32/windows_api.h"

namespace platform {

namespace {

using StackGuarantee = BOOL(WINAPI*)(PULONG);

}  // namespace

void prepareProcess() {
    const UINT quiet = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX;
    UINT previous = ::SetErrorMode(quiet);
    ::SetErrorMode(previous | quiet);
    HMODULE kernel32 = ::GetModuleHandleA("kernel32.dll");
    FARPROC found = kernel32 == nullptr ? nullptr : ::GetProcAddress(kernel32, "SetThreadStackGuarantee");
    if (found != nullptr) {
        ULONG reserve = 64 * 1024;
        reinterpret_cast<StackGuarantee>(reinterpret_cast<void*>(found))(&reserve);
    }
}

}  // namespace platform
