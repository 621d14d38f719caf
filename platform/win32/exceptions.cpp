// Processor exceptions on Windows: the filter is installed as the process's
// unhandled-exception filter and sees the real EXCEPTION_POINTERS, whose
// context the system applies when the filter resumes the thread.
#include "platform/win32/windows_api.h"
#include "platform/win32/context_registers.h"

// The filter's view of the exception: the record and context that Windows
// passed, wrapped so that the run-time layer needs no Windows header.
struct platform::ExceptionPointers {
    EXCEPTION_POINTERS* real;
};

namespace platform {

namespace {

ExceptionFilter installedFilter = nullptr;

// Windows calls its filter with the stdcall convention on 32-bit x86, and
// with a stack aligned to 4 bytes only.
__attribute__((force_align_arg_pointer)) LONG WINAPI callInstalledFilter(EXCEPTION_POINTERS* real) {
    ExceptionFilter filter = installedFilter;
    if (filter == nullptr) return EXCEPTION_CONTINUE_SEARCH;
    ExceptionPointers info{real};
    return filter(&info);
}


}  // namespace

Dword exceptionStatus(const ExceptionPointers* info) {
    return info->real->ExceptionRecord->ExceptionCode;
}

std::uintptr_t contextRegister(const ExceptionPointers* info, ContextRegister which) {
    return static_cast<std::uintptr_t>(win32::registerOf(*info->real->ContextRecord, which));
}

void setContextRegister(ExceptionPointers* info, ContextRegister which, std::uintptr_t value) {
    win32::registerOf(*info->real->ContextRecord, which) = value;
}

ExceptionFilter SetUnhandledExceptionFilter(ExceptionFilter filter) {
    ExceptionFilter previous = installedFilter;
    installedFilter = filter;
    ::SetUnhandledExceptionFilter(filter != nullptr ? callInstalledFilter : nullptr);
    return previous;
}

Handle GetCurrentProcess() { return win32::fromWindows(::GetCurrentProcess()); }

Bool ReadProcessMemory(Handle process, const void* address, void* buffer, std::uintptr_t size,
                       std::uintptr_t* done) {
    SIZE_T moved = 0;
    BOOL ok = ::ReadProcessMemory(win32::toWindows(process), address, buffer, size, &moved);
    if (done != nullptr) *done = moved;
    return ok ? 1 : 0;
}

}  // namespace platform
