#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/last_error.h"

namespace platform {

Dword GetFileType(Handle handle) {
    struct stat info;
    if (handle > 0x7fffffff || fstat(static_cast<int>(handle), &info) != 0) {
        posix::lastError = posix::windowsErrorFor(handle > 0x7fffffff ? EBADF : errno,
                                                  posix::Direction::other);
        return fileTypeUnknown;
    }
    if (S_ISCHR(info.st_mode)) return fileTypeChar;
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return fileTypePipe;
    return fileTypeDisk;
}

Bool CloseHandle(Handle handle) {
    if (handle > 0x7fffffff || close(static_cast<int>(handle)) != 0) {
        posix::lastError = posix::windowsErrorFor(handle > 0x7fffffff ? EBADF : errno,
                                                  posix::Direction::other);
        return 0;
    }
    return 1;
}

}  // namespace platform
