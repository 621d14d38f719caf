// Processor exceptions on Linux: SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGTRAP, caught
// on an alternate stack, translated into the Windows status the filter
// expects, and handed to the filter with the faulting thread's context.
//
// The filter's verdict is applied as Windows would: resume with the
// context as the filter left it, or decline, in which case the default
// action is restored and the faulting instruction runs again into it.
#include <asm/siginfo.h>

#include <cstdint>

#include "platform/exception_status.h"
#include "platform/linux/kernel.h"
#include "platform/linux/signal_action.h"
#include "platform/platform.h"
#include "platform/processor.h"

struct platform::ExceptionPointers {
    Dword status;
    platform::linux_abi::KernelContext* context;
};

namespace platform {

namespace {

using namespace linux_abi;

ExceptionFilter installedFilter = nullptr;

// The handler needs a stack of its own: a stack overflow leaves none.
alignas(16) unsigned char signalStack[64 * 1024];

const int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};

// Bounds of the main thread's stack, for telling an overflow from any
// other access violation.
std::uintptr_t stackTop;
std::uintptr_t stackReach;

constexpr std::uintptr_t nearStackPointer = 64 * 1024;


bool isStackOverflow(std::uintptr_t faultAddress, std::uintptr_t stackPointer) {
    if (stackPointer > stackTop || stackTop - stackPointer > stackReach) return false;
    return faultAddress + nearStackPointer >= stackPointer &&
           faultAddress <= stackPointer + nearStackPointer;
}

// A privileged instruction in user mode raises a general-protection fault
// or an undefined-instruction trap, which Linux reports as a plain SIGSEGV
// or SIGILL; Windows tells it apart by the instruction, and so do we.
bool isPrivilegedAt(std::uintptr_t address) {
    InstructionBytes code;
    std::uintptr_t got = 0;
    if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(address), code,
                           sizeof code, &got))
        return false;
    return isPrivilegedInstruction(code);
}

Dword statusFor(int signal, const siginfo_t* info, KernelContext* context) {
    switch (signal) {
    case SIGFPE:
        switch (info->si_code) {
        case FPE_INTDIV: return statusIntegerDivideByZero;
        case FPE_FLTDIV: return statusFloatDivideByZero;
        case FPE_FLTOVF: return statusFloatOverflow;
        case FPE_FLTUND: return statusFloatUnderflow;
        case FPE_FLTRES: return statusFloatInexactResult;
        case FPE_FLTINV: return statusFloatInvalidOperation;
        case FPE_INTOVF: return statusIntegerOverflow;
        case FPE_FLTSUB: return statusArrayBoundsExceeded;
        default: return statusFloatInvalidOperation;
        }
    case SIGILL:
        if (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG ||
            (privilegedSignal == SIGILL && isPrivilegedAt(instructionPointerOf(context))))
            return statusPrivilegedInstruction;
        return statusIllegalInstruction;
    case SIGBUS:
        return statusInPageError;
    case SIGTRAP:
        if (info->si_code == TRAP_TRACE) return statusSingleStep;
        // A trap instruction may carry a code that names the failure (MIPS
        // under qemu-user).
        if (Dword status = statusFromTrap(context)) return status;
        // Windows names the breakpoint instruction itself as the place of
        // the exception; the report shows that address on both systems.
        instructionPointerOf(context) -= breakpointTrapAdvance;
        return statusBreakpoint;
    default: {
        if (Dword status = statusFromTrap(context)) return status;
        if (privilegedSignal == SIGSEGV && info->si_code == SI_KERNEL &&
            isPrivilegedAt(instructionPointerOf(context)))
            return statusPrivilegedInstruction;
        std::uintptr_t faultAddress = reinterpret_cast<std::uintptr_t>(info->si_addr);
        if (isStackOverflow(faultAddress, stackPointerOf(context))) return statusStackOverflow;
        return statusAccessViolation;
    }
    }
}

void onFault(int signal, siginfo_t* info, void* rawContext);

void setAction(int signal, bool catching) {
    if (catching) {
        linuxos::setSignalAction(signal, reinterpret_cast<std::uintptr_t>(onFault), true);
    } else {
        linuxos::setSignalAction(signal, linuxos::signalDefault, false);
    }
}

// Nothing on the way through here sets errno (the platform calls the
// kernel directly), so there is none to keep for the interrupted code.
void onFault(int signal, siginfo_t* info, void* rawContext) {
    // Only a fault of the processor is an exception; the same signal sent by
    // another process has no faulting instruction to resume.
    bool fromProcessor = info->si_code > 0;
    if (fromProcessor && installedFilter != nullptr) {
        KernelContext* context = static_cast<KernelContext*>(rawContext);
        ExceptionPointers pointers{statusFor(signal, info, context), context};
        if (installedFilter(&pointers) == exceptionContinueExecution) return;
    }
    // Declined: the fault takes its default course when the instruction
    // runs again (or now, for a signal that was sent).
    // A sent signal is sent again, to this thread: it stays blocked until
    // the handler returns, and then ends the process.
    setAction(signal, false);
    if (!fromProcessor) sysCallTgkill(sysCallGetpid(), sysCallGettid(), signal);
}

}  // namespace

Dword exceptionStatus(const ExceptionPointers* info) { return info->status; }

std::uintptr_t contextRegister(const ExceptionPointers* info, ContextRegister which) {
    switch (which) {
    case ContextRegister::instructionPointer: return instructionPointerOf(info->context);
    case ContextRegister::stackPointer: return stackPointerOf(info->context);
    default: return framePointerOf(info->context);
    }
}

void setContextRegister(ExceptionPointers* info, ContextRegister which, std::uintptr_t value) {
    switch (which) {
    case ContextRegister::instructionPointer: instructionPointerOf(info->context) = value; break;
    case ContextRegister::stackPointer: stackPointerOf(info->context) = value; break;
    default: framePointerOf(info->context) = value; break;
    }
}

ExceptionFilter SetUnhandledExceptionFilter(ExceptionFilter filter) {
    ExceptionFilter previous = installedFilter;
    installedFilter = filter;
    if (filter != nullptr) {
        int here;
        stackTop = reinterpret_cast<std::uintptr_t>(&here) + 64 * 1024;
        rlimit64 limit{};
        sysCallGetStackLimit(&limit);
        // Four GiB where the limit is that large or none; a 32-bit
        // process has no more address space than that anyway.
        constexpr std::uint64_t farthest = std::uint64_t(1) << 32;
        std::uint64_t reach = limit.rlim_cur == RLIM64_INFINITY || limit.rlim_cur > farthest
                                  ? farthest
                                  : limit.rlim_cur + 1024 * 1024;
        stackReach = reach > UINTPTR_MAX ? UINTPTR_MAX : static_cast<std::uintptr_t>(reach);
        stack_t alternate{};
        alternate.ss_sp = signalStack;
        alternate.ss_size = sizeof signalStack;
        sysCallSigaltstack(&alternate);
    }
    for (int signal : faultSignals) setAction(signal, filter != nullptr);
    if (filter != nullptr) {
        // The signal mask survives exec: a parent that left these blocked
        // would have the kernel kill us at the first fault, past the filter.
        std::uint64_t faults = 0;
        for (int signal : faultSignals) faults |= std::uint64_t(1) << (signal - 1);
        sysCallUnblockSignals(faults);
    }
    return previous;
}

Handle GetCurrentProcess() { return static_cast<Handle>(-1); }

namespace {

// Ends of a pipe through which our own memory is copied where
// process_vm_readv is refused; made at the first such read.
int copyPipe[2] = {-1, -1};

// write() from an unmapped address fails with EFAULT and never faults: the
// kernel copies the bytes in. What went in comes back out of the other end
// at once. A pipe takes all or nothing, so a read that runs into a hole is
// tried again up to the end of its first page (4 KiB, the smallest page
// here), as process_vm_readv gives the part before the hole.
long readThroughPipe(const void* address, void* buffer, std::uintptr_t size) {
    if (copyPipe[0] < 0 && sysCallPipe(copyPipe, O_CLOEXEC | O_NONBLOCK) < 0) {
        copyPipe[0] = copyPipe[1] = -1;
        return -1;
    }
    long in = sysCallWrite(copyPipe[1], address, size);
    constexpr std::uintptr_t smallestPage = 4096;
    std::uintptr_t beforePageEnd = smallestPage - reinterpret_cast<std::uintptr_t>(address) % smallestPage;
    if (in == -EFAULT && beforePageEnd < size) in = sysCallWrite(copyPipe[1], address, beforePageEnd);
    if (in <= 0) return in;
    return sysCallRead(copyPipe[0], buffer, static_cast<std::size_t>(in));
}

}  // namespace

// Reading through the kernel fails cleanly on unmapped memory, where a plain
// load would fault. A sandbox may refuse process_vm_readv (a common seccomp
// profile does); a pipe then does the same.
Bool ReadProcessMemory(Handle, const void* address, void* buffer, std::uintptr_t size,
                       std::uintptr_t* done) {
    iovec local{buffer, size};
    iovec remote{const_cast<void*>(address), size};
    long n = sysCallProcessVmReadv(sysCallGetpid(), &local, &remote);
    if (n == -EPERM || n == -ENOSYS) n = readThroughPipe(address, buffer, size);
    if (done != nullptr) *done = n > 0 ? static_cast<std::uintptr_t>(n) : 0;
    return n == static_cast<long>(size);
}

}  // namespace platform
