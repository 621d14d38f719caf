/*
 * Each query looks up its ntdll routine by name, runs it on the handle and copies one field of the
 * answer out. Nothing is cached between calls. A missing routine or a failing status gives false
 * and leaves the caller's output untouched.
 */
#include "platform/win32/native_file.h"

#include <winternl.h>

namespace platform::win32 {

namespace {

using QueryObject = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);
using QueryFile = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, ULONG);

FARPROC ntdllCall(const char* name) {
    HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll == nullptr ? nullptr : ::GetProcAddress(ntdll, name);
}

template <typename Call>
Call lookedUp(const char* name) {
    return reinterpret_cast<Call>(reinterpret_cast<void*>(ntdllCall(name)));
}

constexpr ULONG fileInternalInformation = 6;
constexpr ULONG fileFsVolumeInformation = 1;

// The two file routines differ only in how they number their classes, so a plain ULONG lets one
// pointer type serve both.
bool queryFile(const char* call, HANDLE handle, void* info, ULONG size, ULONG infoClass) {
    QueryFile query = lookedUp<QueryFile>(call);
    IO_STATUS_BLOCK status{};
    // Warnings are negative too: a volume label that overflows its buffer gives 0x80000005, which
    // counts as failure here.
    return query != nullptr && query(handle, &status, info, size, infoClass) >= 0;
}

}  // namespace

bool grantedAccess(HANDLE handle, ACCESS_MASK* access) {
    QueryObject query = lookedUp<QueryObject>("NtQueryObject");
    PUBLIC_OBJECT_BASIC_INFORMATION info{};
    if (query == nullptr || query(handle, ObjectBasicInformation, &info, sizeof info, nullptr) < 0)
        return false;
    *access = info.GrantedAccess;
    return true;
}

bool fileIndex(HANDLE handle, std::uint64_t* index) {
    // The answer is a single 64-bit number, so a LARGE_INTEGER receives it whole.
    LARGE_INTEGER info{};
    if (!queryFile("NtQueryInformationFile", handle, &info, sizeof info, fileInternalInformation))
        return false;
    *index = static_cast<std::uint64_t>(info.QuadPart);
    return true;
}

bool volumeSerial(HANDLE handle, std::uint64_t* serial) {
    // The volume's label follows the fixed fields; room for a long one.
    union {
        FILE_FS_VOLUME_INFORMATION fields;
        unsigned char room[sizeof(FILE_FS_VOLUME_INFORMATION) + 64 * sizeof(WCHAR)];
    } info{};
    if (!queryFile("NtQueryVolumeInformationFile", handle, &info, sizeof info, fileFsVolumeInformation))
        return false;
    *serial = info.fields.VolumeSerialNumber;
    return true;
}

}  // namespace platform::win32
