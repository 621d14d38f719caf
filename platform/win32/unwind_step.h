// One step of a frame walk on Windows x64, by the routine's unwind
// information: GCC points rbp into the middle of a frame, at an offset that
// only that information records. platform/x86_64_windows/frame_step.h
// takes it first, for the win32 layer and for the unit tests' fake, whose
// tests walk real frames too.
#pragma once

#include "platform/win32/windows_api.h"

namespace platform::win32 {

// False for an address without unwind information, and for a routine that
// keeps no frame in rbp: the frame then belongs to a caller whose address is
// unknown, and the caller reads it as a classic record.
inline bool unwindStep(void* frame, const void* address, CallerLinks& links) {
    constexpr unsigned frameRegisterRbp = 5;
    DWORD64 pc = reinterpret_cast<DWORD64>(address);
    DWORD64 base = 0;
    PRUNTIME_FUNCTION function = pc != 0 ? ::RtlLookupFunctionEntry(pc, &base, nullptr) : nullptr;
    if (function == nullptr) return false;
    // The frame register is the low half of the fourth byte of UNWIND_INFO.
    const BYTE* unwindInfo = reinterpret_cast<const BYTE*>(base + function->UnwindData);
    if ((unwindInfo[3] & 0x0F) != frameRegisterRbp) return false;
    CONTEXT context{};
    context.Rip = pc;
    context.Rbp = reinterpret_cast<DWORD64>(frame);
    // Not used: a routine that keeps its frame in rbp finds rsp from it.
    context.Rsp = context.Rbp;
    void* handlerData = nullptr;
    DWORD64 establisherFrame = 0;
    ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, pc, function, &context, &handlerData,
                       &establisherFrame, nullptr);
    links = {reinterpret_cast<void*>(context.Rbp), reinterpret_cast<const void*>(context.Rip)};
    return true;
}

}  // namespace platform::win32
