#include "platform/win32/native_file.h"
#include "platform/win32/windows_api.h"

namespace platform {

namespace {

Bool failWith(Dword error) {
    ::SetLastError(error);
    return 0;
}

}  // namespace

Dword GetFileType(Handle handle) { return ::GetFileType(win32::toWindows(handle)); }

// Only a query that succeeded tells what a handle is: "no disk file"
// (ERROR_INVALID_FUNCTION) where GetFileType read a character device or a
// pipe, or the file's information a directory, and "no handle"
// (ERROR_INVALID_HANDLE) for one that is not open. A GetFileType that
// failed otherwise, a type it does not know, and a disk file whose
// information cannot be read leave the handle unknown, whatever their
// error: ERROR_ACCESS_DENIED.
//
// A handle that wine makes from a descriptor its Unix parent passed on (a
// Unix shell's redirection) has no name for Windows to give: the file
// information fails as a whole, although the file's index can be read.
// Its volume cannot; the identity then says so, and any other file with
// that index may be the same one.
Bool GetFileIdentity(Handle handle, FileIdentity* identity) {
    HANDLE file = win32::toWindows(handle);
    ::SetLastError(NO_ERROR);
    Dword type = ::GetFileType(file);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) return failWith(ERROR_INVALID_FUNCTION);
    if (type != FILE_TYPE_DISK) {
        const bool notOpen = type == FILE_TYPE_UNKNOWN && ::GetLastError() == ERROR_INVALID_HANDLE;
        return failWith(notOpen ? ERROR_INVALID_HANDLE : ERROR_ACCESS_DENIED);
    }
    *identity = {};
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileInformationByHandle(file, &info)) {
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return failWith(ERROR_INVALID_FUNCTION);
        identity->volume = info.dwVolumeSerialNumber;
        identity->index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        return 1;
    }
    if (!win32::fileIndex(file, &identity->index)) return failWith(ERROR_ACCESS_DENIED);
    if (!win32::volumeSerial(file, &identity->volume)) identity->volume = unknownVolume;
    return 1;
}

// cmd's >> moves the file pointer to the end, which the position shows; a
// handle opened to append only (FILE_APPEND_DATA without FILE_WRITE_DATA,
// as .NET's FileMode.Append opens) writes at the end wherever its pointer
// is, which its granted access shows. A handle whose file information
// cannot be read shows neither for sure: one of wine's from a Unix
// descriptor, whose appending is the descriptor's and invisible here, or
// one whose opener kept it from reading the file's attributes. Either
// counts as one that cannot be told.
Bool GetFilePosition(Handle handle, std::uint64_t* position, Bool* appending) {
    HANDLE file = win32::toWindows(handle);
    LARGE_INTEGER none{};
    LARGE_INTEGER at{};
    if (!::SetFilePointerEx(file, none, &at, FILE_CURRENT)) return 0;
    *position = static_cast<std::uint64_t>(at.QuadPart);
    if (appending == nullptr) return 1;
    ACCESS_MASK access = 0;
    if (!win32::grantedAccess(file, &access)) return failWith(ERROR_ACCESS_DENIED);
    *appending = (access & FILE_APPEND_DATA) != 0 && (access & FILE_WRITE_DATA) == 0;
    BY_HANDLE_FILE_INFORMATION info;
    if (!*appending && !::GetFileInformationByHandle(file, &info)) return failWith(ERROR_NOT_SUPPORTED);
    return 1;
}

// Two handles of one file object (a duplicate, or the same handle) share
// its file pointer, and nothing in kernel32 tells a duplicate from a
// second open: the first handle's pointer is moved by a byte, the second's
// looked at, and the first put back. Nothing is read or written.
Bool SharesFilePosition(Handle first, Handle second, Bool* shared) {
    if (first == second) {
        *shared = 1;
        return 1;
    }
    HANDLE one = win32::toWindows(first);
    HANDLE other = win32::toWindows(second);
    LARGE_INTEGER none{};
    LARGE_INTEGER at{};
    if (!::SetFilePointerEx(one, none, &at, FILE_CURRENT)) return 0;
    LARGE_INTEGER moved = at;
    moved.QuadPart += 1;
    if (!::SetFilePointerEx(one, moved, nullptr, FILE_BEGIN)) return 0;
    LARGE_INTEGER seen{};
    BOOL looked = ::SetFilePointerEx(other, none, &seen, FILE_CURRENT);
    Dword error = ::GetLastError();
    if (!::SetFilePointerEx(one, at, nullptr, FILE_BEGIN)) return 0;
    if (!looked) return failWith(error);
    *shared = seen.QuadPart == moved.QuadPart;
    return 1;
}

// Only a disk file's pointer means a place in the file; the others'
// (a pipe's, a console's) are not set at all.
Bool MoveFilePositionBack(Handle handle, Dword count) {
    HANDLE file = win32::toWindows(handle);
    const DWORD type = ::GetFileType(file);
    // A type that could not be read is a failure of its own, not "no
    // position".
    if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) return 0;
    if (type != FILE_TYPE_DISK) return failWith(ERROR_INVALID_FUNCTION);
    LARGE_INTEGER back{};
    back.QuadPart = -static_cast<LONGLONG>(count);
    return ::SetFilePointerEx(file, back, nullptr, FILE_CURRENT) ? 1 : 0;
}

Bool CloseHandle(Handle handle) { return ::CloseHandle(win32::toWindows(handle)) ? 1 : 0; }

}  // namespace platform
