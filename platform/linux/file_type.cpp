#include "platform/platform.h"
#include "platform/linux/last_error.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/kernel.h"
#include "platform/linux/read_kind.h"

namespace platform {

using namespace linux_abi;
using linuxos::descriptorOf;

namespace {

// The file type bits of st_mode. The kernel's header hides its names for
// them wherever a C library defines its own.
constexpr unsigned modeTypeMask = 0170000;
constexpr unsigned modeCharDevice = 0020000;
constexpr unsigned modeFifo = 0010000;
constexpr unsigned modeSocket = 0140000;
constexpr unsigned modeRegular = 0100000;
constexpr unsigned modeBlockDevice = 0060000;

// The major number of a device number as the status calls give it (the
// kernel's 32-bit encoding, its wider one in the high word).
constexpr std::uint64_t deviceMajor(std::uint64_t device) {
    return ((device >> 8) & 0xfff) | ((device >> 32) & ~std::uint64_t(0xfff));
}

// A loop device as the part of its backing file that it is. Where the
// kernel will not say which (the call refused, or no file bound), nothing
// can be told of it.
Bool loopIdentity(int fd, FileIdentity* identity) {
    loop_info64 loop{};
    if (sysCallLoopStatus(fd, &loop) < 0) {
        linuxos::lastError = errorAccessDenied;
        return 0;
    }
    // Backed by a block device, it is that device's bytes, whose identity
    // is its device number.
    if (loop.lo_rdevice != 0)
        *identity = {blockDeviceVolume, loop.lo_rdevice, loop.lo_offset, loop.lo_sizelimit};
    else
        *identity = {loop.lo_device, loop.lo_inode, loop.lo_offset, loop.lo_sizelimit};
    return 1;
}

// A call's result as a Windows Bool; a failure's error kept for GetLastError.
Bool succeeded(long result) {
    if (result >= 0) return 1;
    linuxos::lastError = linuxos::windowsErrorFor(static_cast<int>(-result), linuxos::Direction::other);
    return 0;
}

// The file type of each standard descriptor as its last status read
// showed it (0: none read yet).
unsigned shownTypes[3];

// The file status, and what it tells of how the descriptor is read.
long statusOf(Handle handle, FileStatus* info) {
    const int fd = descriptorOf(handle);
    long result = sysCallFstat(fd, info);
    if (result >= 0) {
        linuxos::noteFileMode(fd, info->st_mode);
        if (fd >= 0 && fd < 3) shownTypes[fd] = info->st_mode & modeTypeMask;
    }
    return result;
}

// Whether a status that was read showed no stored bytes behind a standard
// descriptor (a pipe, a socket, a character device): only then does lseek's
// ESPIPE mean that there is no position.
bool shownWithoutPosition(int fd) {
    if (fd < 0 || fd >= 3) return false;
    const unsigned type = shownTypes[fd];
    return type == modeFifo || type == modeSocket || type == modeCharDevice;
}

}  // namespace

namespace linuxos {

ReadKind standardKinds[3];

void noteFileMode(int fd, unsigned mode) {
    if (fd >= 0 && fd < 3 && (mode & modeTypeMask) != modeSocket) standardKinds[fd] = ReadKind::bytes;
}

ReadKind readKindOf(int fd) {
    if (fd >= 0 && fd < 3 && standardKinds[fd] != ReadKind::unknown) return standardKinds[fd];
    int type = 0;
    bool messages = sysCallSocketType(fd, &type) == 0 &&
                    (type == socketDatagram || type == socketSequencedPackets);
    ReadKind kind = messages ? ReadKind::messages : ReadKind::bytes;
    if (fd >= 0 && fd < 3) standardKinds[fd] = kind;
    return kind;
}

}  // namespace linuxos

Dword GetFileType(Handle handle) {
    FileStatus info;
    if (!succeeded(statusOf(handle, &info))) return fileTypeUnknown;
    unsigned type = info.st_mode & modeTypeMask;
    if (type == modeCharDevice) return fileTypeChar;
    if (type == modeFifo || type == modeSocket) return fileTypePipe;
    return fileTypeDisk;
}

Bool GetFileIdentity(Handle handle, FileIdentity* identity) {
    const int fd = descriptorOf(handle);
    FileStatus info;
    long result = statusOf(handle, &info);
    if (result < 0) {
        // Only a status that was read tells what the descriptor is: a
        // failed call tells nothing, whatever its error (a sandbox refuses
        // with any number, ESPIPE and EISDIR among them, which would read
        // as a pipe or a directory), unless the descriptor is not open at
        // all, as fcntl says too.
        const bool closed = result == -EBADF && sysCallFileFlags(fd) == -EBADF;
        linuxos::lastError = closed ? errorInvalidHandle : errorAccessDenied;
        return 0;
    }
    unsigned type = info.st_mode & modeTypeMask;
    if (type == modeBlockDevice) {
        const std::uint64_t device = info.st_rdev;
        // A loop device's bytes are another file's: it is that file, from
        // its offset on.
        if (deviceMajor(device) == LOOP_MAJOR) return loopIdentity(fd, identity);
        // A disk: its bytes are the same whichever node opened it, so its
        // identity is its own device number, on a volume of its own.
        *identity = {blockDeviceVolume, device, 0, 0};
        return 1;
    }
    if (type != modeRegular) {
        linuxos::lastError = errorInvalidFunction;
        return 0;
    }
    *identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), 0, 0};
    return 1;
}

Bool GetFilePosition(Handle handle, std::uint64_t* position, Bool* appending) {
    int fd = descriptorOf(handle);
    long result = sysCallFilePosition(fd, position);
    if (result >= 0 && appending != nullptr) {
        result = sysCallFileFlags(fd);
        if (result >= 0) *appending = (result & O_APPEND) != 0;
    }
    return succeeded(result);
}

Bool SharesFilePosition(Handle first, Handle second, Bool* shared) {
    int one = descriptorOf(first);
    int other = descriptorOf(second);
    // One open file description has one access mode: an input opened only
    // for reading shares nothing with an output, and one call decides.
    long flags = sysCallFileFlags(one);
    if (flags >= 0 && (flags & O_ACCMODE) != O_RDWR) {
        *shared = 0;
        return 1;
    }
    long same = sysCallSameOpenFile(one, other);
    if (same >= 0) {
        *shared = same == 0;
        return 1;
    }
    // kcmp refused (a seccomp profile, a kernel built without it): one
    // position moved by a byte shows whether the other follows, and is put
    // back. Nothing is read or written.
    std::uint64_t at = 0;
    std::uint64_t seen = 0;
    long result = sysCallFilePosition(one, &at);
    if (result < 0) return succeeded(result);
    result = sysCallSeekTo(one, at + 1);
    if (result < 0) return succeeded(result);
    long looked = sysCallFilePosition(other, &seen);
    result = sysCallSeekTo(one, at);
    if (looked < 0) return succeeded(looked);
    if (result < 0) return succeeded(result);
    *shared = seen == at + 1;
    return 1;
}

Bool MoveFilePositionBack(Handle handle, Dword count) {
    int fd = descriptorOf(handle);
    std::uint64_t at = 0;
    long result = sysCallFilePosition(fd, &at);
    // A position short of what was read (a character device such as
    // /dev/urandom, whose position stays 0) is no place in the bytes: the
    // same as none at all, not a refusal.
    if (result >= 0) result = at >= count ? sysCallSeekTo(fd, at - count) : -ESPIPE;
    // ESPIPE from a descriptor not shown to be a pipe or a device is a
    // refusal (a sandbox's), not "no position": the bytes that the reads
    // took past the Ctrl-Z would be lost to whoever reads on.
    if (result == -ESPIPE && !shownWithoutPosition(fd)) result = -EACCES;
    return succeeded(result);
}

Bool CloseHandle(Handle handle) { return succeeded(sysCallClose(descriptorOf(handle))); }

}  // namespace platform
