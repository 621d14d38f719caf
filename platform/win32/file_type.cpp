#include "platform/win32/windows_api.h"

namespace platform {

Dword GetFileType(Handle handle) { return ::GetFileType(win32::toWindows(handle)); }

Bool GetFileIdentity(Handle handle, FileIdentity* identity) {
    HANDLE file = win32::toWindows(handle);
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return 0;
    identity->volume = info.dwVolumeSerialNumber;
    identity->index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return 1;
}

// A handle that only appends was opened so by its owner; cmd's >> instead
// moves the file pointer to the end, which the position shows.
Bool GetFilePosition(Handle handle, std::uint64_t* position, Bool* appending) {
    LARGE_INTEGER none{};
    LARGE_INTEGER at{};
    if (!::SetFilePointerEx(win32::toWindows(handle), none, &at, FILE_CURRENT)) return 0;
    *position = static_cast<std::uint64_t>(at.QuadPart);
    if (appending != nullptr) *appending = 0;
    return 1;
}

// A duplicated handle has a value of its own, and nothing in kernel32 tells
// it from a second open: only the same handle is known to share.
Bool SharesFilePosition(Handle first, Handle second) { return first == second ? 1 : 0; }

Bool MoveFilePositionToEnd(Handle handle) {
    LARGE_INTEGER none{};
    return ::SetFilePointerEx(win32::toWindows(handle), none, nullptr, FILE_END) ? 1 : 0;
}

Bool CloseHandle(Handle handle) { return ::CloseHandle(win32::toWindows(handle)) ? 1 : 0; }

}  // namespace platform
