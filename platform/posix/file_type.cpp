/*
 * Treats a handle as a file descriptor: asks the kernel for its type or closes it, and on failure
 * leaves a translated code in lastError.
 */
#include "platform/platform.h"
#include "platform/posix/last_error.h"
#include "platform/posix/syscalls.h"

namespace platform {

using namespace linux_abi;

Dword GetFileType(Handle handle) {
    FileStatus info;
    // The cast would cut a larger value down to some other descriptor, so it fails as eBadF
    // without a system call.
    long result = handle > 0x7fffffff ? -eBadF : sysCallFstat(static_cast<int>(handle), &info);
    if (result < 0) {
        posix::lastError = posix::windowsErrorFor(static_cast<int>(-result), posix::Direction::other);
        return fileTypeUnknown;
    }
    std::uint32_t type = info.mode & modeTypeMask;
    if (type == modeCharDevice) return fileTypeChar;
    if (type == modeFifo || type == modeSocket) return fileTypePipe;
    // Directories and block devices end here too.
    return fileTypeDisk;
}

Bool CloseHandle(Handle handle) {
    long result = handle > 0x7fffffff ? -eBadF : sysCallClose(static_cast<int>(handle));
    if (result < 0) {
        posix::lastError = posix::windowsErrorFor(static_cast<int>(-result), posix::Direction::other);
        return 0;
    }
    return 1;
}

}  // namespace platform
