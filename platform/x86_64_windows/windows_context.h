// The registers of a Windows x64 thread context that the exception filter
// reads and changes.
#pragma once

#include "platform/platform.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

inline DWORD64& registerOf(CONTEXT& context, ContextRegister which) {
    switch (which) {
    case ContextRegister::instructionPointer: return context.Rip;
    case ContextRegister::stackPointer: return context.Rsp;
    default: return context.Rbp;
    }
}

}  // namespace platform::win32
