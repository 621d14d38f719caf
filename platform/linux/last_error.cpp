/*
 * Turns the kernel's error numbers into Windows ones and hands back the last one stored. The
 * translation only returns its result; storing it in lastError is left to the caller.
 */
#include "platform/linux/last_error.h"

#include "platform/linux/kernel.h"

namespace platform::linuxos {

Dword lastError = 0;

Dword windowsErrorFor(int errorNumber, Direction direction) {
    using namespace linux_abi;
    switch (errorNumber) {
    case EBADF: return errorInvalidHandle;
    case EACCES:
    case EPERM: return errorAccessDenied;
    case ENOENT: return errorFileNotFound;
    case EISDIR:
    case ESPIPE: return errorInvalidFunction;  // no position: a pipe, a socket, a terminal
    case EINVAL: return errorInvalidParameter;
    case EIO:
        return direction == Direction::writing ? errorWriteFault : errorReadFault;
    case ENOSPC:
    case EDQUOT: return errorDiskFull;
    case EFBIG: return errorFileTooLarge;
    // A broken pipe is errorNoData to a writer; with any other direction EPIPE becomes the general
    // failure.
    case EPIPE:
        return direction == Direction::writing ? errorNoData : errorGenFailure;
    case ENXIO:
    case ENODEV: return errorNotReady;
    default: return errorGenFailure;
    }
}

}  // namespace platform::linuxos

namespace platform {

Dword GetLastError() { return linuxos::lastError; }

}  // namespace platform
