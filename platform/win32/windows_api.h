// The Windows headers, as the win32 layer includes them: only what kernel32
// offers, without the min and max macros that would clash with the
// standard library.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/platform.h"

namespace platform::win32 {

inline HANDLE toWindows(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
inline Handle fromWindows(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

}  // namespace platform::win32
