// The report's frame walk on Windows.
//
// 32-bit: the classic frame record. 64-bit: GCC points rbp into the middle
// of the frame, at an offset that only the routine's unwind information
// records, so a step asks the system's unwinder where the caller's rbp and
// the return address were saved. A routine without unwind information, or
// one that keeps no frame in rbp (the frame then belongs to a caller whose
// address is unknown), is read as a classic record.
#include "platform/win32/windows_api.h"

namespace platform {

namespace {

CallerLinks readClassicFrame(void* frame) {
    void* const* record = static_cast<void* const*>(frame);
    return {record[0], record[1]};
}

}  // namespace

#if defined(__x86_64__)

namespace {

constexpr unsigned frameRegisterRbp = 5;

// The frame register is the low half of the fourth byte of UNWIND_INFO.
bool keepsFrameInRbp(DWORD64 base, const RUNTIME_FUNCTION* function) {
    const BYTE* unwindInfo = reinterpret_cast<const BYTE*>(base + function->UnwindData);
    return (unwindInfo[3] & 0x0F) == frameRegisterRbp;
}

}  // namespace

CallerLinks readFrame(void* frame, const void* address) {
    DWORD64 pc = reinterpret_cast<DWORD64>(address);
    DWORD64 base = 0;
    PRUNTIME_FUNCTION function = pc != 0 ? ::RtlLookupFunctionEntry(pc, &base, nullptr) : nullptr;
    if (function == nullptr || !keepsFrameInRbp(base, function)) return readClassicFrame(frame);
    CONTEXT context{};
    context.Rip = pc;
    context.Rbp = reinterpret_cast<DWORD64>(frame);
    // Not used: a routine that keeps its frame in rbp finds rsp from it.
    context.Rsp = context.Rbp;
    void* handlerData = nullptr;
    DWORD64 establisherFrame = 0;
    ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, pc, function, &context, &handlerData,
                       &establisherFrame, nullptr);
    return {reinterpret_cast<void*>(context.Rbp), reinterpret_cast<const void*>(context.Rip)};
}

#else

CallerLinks readFrame(void* frame, const void*) { return readClassicFrame(frame); }

#endif

}  // namespace platform
