/*
 * Keeps the latest failure as a Windows code, which callers store after windowsErrorFor translates
 * the kernel's number, made positive first.
 */
#include "platform/posix/last_error.h"

#include "platform/posix/syscalls.h"

namespace platform::posix {

// One value for all threads; a success in GetFileType or CloseHandle leaves the old one standing.
Dword lastError = 0;

Dword windowsErrorFor(int errorNumber, Direction direction) {
    using namespace linux_abi;
    switch (errorNumber) {
    case eBadF: return errorInvalidHandle;
    case eAccess:
    case ePerm: return errorAccessDenied;
    case eNoEnt: return errorFileNotFound;
    case eIsDir: return errorInvalidFunction;
    case eInval: return errorInvalidParameter;
    case eIo:
        // Direction::other counts as reading here: a CloseHandle that fails with eIo gives
        // errorReadFault.
        return direction == Direction::writing ? errorWriteFault : errorReadFault;
    case eNoSpc:
    case eDQuot: return errorDiskFull;
    case eFBig: return errorFileTooLarge;
    case ePipe:
        return direction == Direction::writing ? errorNoData : errorGenFailure;
    case eNxio:
    case eNoDev: return errorNotReady;
    default: return errorGenFailure;
    }
}

}  // namespace platform::posix

namespace platform {

Dword GetLastError() { return posix::lastError; }

}  // namespace platform
