// What kernel32 does not tell of an open file, asked of ntdll: the access
// a handle was granted, the file's index and its volume's serial number.
// The calls are documented since Windows 2000 and looked up at run time,
// so that the import table stays kernel32's.
#pragma once

#include <cstdint>

#include "platform/win32/windows_api.h"

namespace platform::win32 {

// The access rights the handle holds (ObjectBasicInformation).
bool grantedAccess(HANDLE handle, ACCESS_MASK* access);
// The file's index on its volume (FileInternalInformation).
bool fileIndex(HANDLE handle, std::uint64_t* index);
// The serial number of the file's volume (FileFsVolumeInformation).
bool volumeSerial(HANDLE handle, std::uint64_t* serial);

}  // namespace platform::win32
