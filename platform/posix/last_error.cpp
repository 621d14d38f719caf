#include "platform/posix/last_error.h"

#include <cerrno>

namespace platform::posix {

Dword lastError = 0;

Dword windowsErrorFor(int errnoValue, Direction direction) {
    switch (errnoValue) {
    case EBADF: return errorInvalidHandle;
    case EACCES:
    case EPERM: return errorAccessDenied;
    case ENOENT: return errorFileNotFound;
    case EISDIR: return errorInvalidFunction;
    case EINVAL: return errorInvalidParameter;
    case EIO:
        return direction == Direction::writing ? errorWriteFault : errorReadFault;
    case ENOSPC:
    case EDQUOT: return errorDiskFull;
    case EFBIG: return errorFileTooLarge;
    case EPIPE:
        return direction == Direction::writing ? errorNoData : errorGenFailure;
    case ENXIO:
    case ENODEV: return errorNotReady;
    default: return errorGenFailure;
    }
}

}  // namespace platform::posix

namespace platform {

Dword GetLastError() { return posix::lastError; }

}  // namespace platform
