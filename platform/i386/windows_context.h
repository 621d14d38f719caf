// The registers of a 32-bit Windows thread context that the exception
// filter reads and changes.
#pragma once

#include "platform/platform.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

inline DWORD& registerOf(CONTEXT& context, ContextRegister which) {
    switch (which) {
    case ContextRegister::instructionPointer: return context.Eip;
    case ContextRegister::stackPointer: return context.Esp;
    default: return context.Ebp;
    }
}

}  // namespace platform::win32
