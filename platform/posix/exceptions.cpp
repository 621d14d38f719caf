// Processor exceptions on Linux: SIGSEGV, SIGBUS, SIGFPE and SIGILL, caught
// on an alternate stack, translated into the Windows status the filter
// expects, and handed to the filter with the faulting thread's context.
//
// The filter's verdict is applied as Windows would: resume with the
// context as the filter left it, or decline, in which case the default
// action is restored and the faulting instruction runs again into it.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <sys/resource.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include "platform/exception_status.h"
#include "platform/platform.h"

struct platform::ExceptionPointers {
    Dword status;
    ucontext_t* context;
};

namespace platform {

namespace {

ExceptionFilter installedFilter = nullptr;

// The handler needs a stack of its own: a stack overflow leaves none.
alignas(16) unsigned char signalStack[64 * 1024];

const int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Bounds of the main thread's stack, for telling an overflow from any
// other access violation.
std::uintptr_t stackTop;
std::uintptr_t stackReach;

constexpr std::uintptr_t nearStackPointer = 64 * 1024;

int gregIndex(ContextRegister which) {
    switch (which) {
    case ContextRegister::instructionPointer: return REG_RIP;
    case ContextRegister::stackPointer: return REG_RSP;
    default: return REG_RBP;
    }
}

std::uintptr_t greg(const ucontext_t* context, int index) {
    return static_cast<std::uintptr_t>(context->uc_mcontext.gregs[index]);
}

bool isStackOverflow(std::uintptr_t faultAddress, std::uintptr_t stackPointer) {
    if (stackPointer > stackTop || stackTop - stackPointer > stackReach) return false;
    return faultAddress + nearStackPointer >= stackPointer &&
           faultAddress <= stackPointer + nearStackPointer;
}

// A privileged instruction in user mode raises a general-protection fault,
// which Linux reports as a plain SIGSEGV; Windows tells it apart by the
// instruction, and so do we.
bool isPrivilegedInstruction(std::uintptr_t address) {
    std::uint8_t code[16];
    std::uintptr_t got = 0;
    if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(address), code,
                           sizeof code, &got))
        return false;
    unsigned i = 0;
    while (i < 15 && (code[i] == 0x26 || code[i] == 0x2E || code[i] == 0x36 || code[i] == 0x3E ||
                      (code[i] >= 0x64 && code[i] <= 0x67) || code[i] == 0xF0 ||
                      code[i] == 0xF2 || code[i] == 0xF3 || (code[i] & 0xF0) == 0x40))
        ++i;
    std::uint8_t op = code[i];
    if (op == 0xF4 || op == 0xFA || op == 0xFB) return true;           // hlt, cli, sti
    if ((op >= 0xE4 && op <= 0xE7) || (op >= 0xEC && op <= 0xEF)) return true;  // in, out
    if (op >= 0x6C && op <= 0x6F) return true;                           // ins, outs
    if (op != 0x0F) return false;
    switch (code[i + 1]) {
    case 0x01:  // lgdt, lidt, lmsw, invlpg, ...
    case 0x06:  // clts
    case 0x08:  // invd
    case 0x09:  // wbinvd
    case 0x20: case 0x21: case 0x22: case 0x23:  // mov to and from control and debug registers
    case 0x30:  // wrmsr
    case 0x32:  // rdmsr
    case 0x35:  // sysexit
        return true;
    default:
        return false;
    }
}

Dword statusFor(int signal, const siginfo_t* info, ucontext_t* context) {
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
        return info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG
                   ? statusPrivilegedInstruction
                   : statusIllegalInstruction;
    case SIGBUS:
        return statusInPageError;
    default: {
        std::uintptr_t ip = greg(context, REG_RIP);
        if (info->si_code == SI_KERNEL && isPrivilegedInstruction(ip))
            return statusPrivilegedInstruction;
        std::uintptr_t faultAddress = reinterpret_cast<std::uintptr_t>(info->si_addr);
        if (isStackOverflow(faultAddress, greg(context, REG_RSP))) return statusStackOverflow;
        return statusAccessViolation;
    }
    }
}

void setAction(int signal, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    if (handler != nullptr) {
        action.sa_sigaction = handler;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    } else {
        action.sa_handler = SIG_DFL;
    }
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void onFault(int signal, siginfo_t* info, void* rawContext) {
    int savedErrno = errno;
    // Only a fault of the processor is an exception; the same signal sent by
    // another process has no faulting instruction to resume.
    bool fromProcessor = info->si_code > 0;
    if (fromProcessor && installedFilter != nullptr) {
        ucontext_t* context = static_cast<ucontext_t*>(rawContext);
        ExceptionPointers pointers{statusFor(signal, info, context), context};
        if (installedFilter(&pointers) == exceptionContinueExecution) {
            errno = savedErrno;
            return;
        }
    }
    // Declined: the fault takes its default course when the instruction
    // runs again (or now, for a signal that was sent).
    setAction(signal, nullptr);
    if (!fromProcessor) raise(signal);
    errno = savedErrno;
}

}  // namespace

Dword exceptionStatus(const ExceptionPointers* info) { return info->status; }

std::uintptr_t contextRegister(const ExceptionPointers* info, ContextRegister which) {
    return greg(info->context, gregIndex(which));
}

void setContextRegister(ExceptionPointers* info, ContextRegister which, std::uintptr_t value) {
    info->context->uc_mcontext.gregs[gregIndex(which)] = static_cast<greg_t>(value);
}

ExceptionFilter SetUnhandledExceptionFilter(ExceptionFilter filter) {
    ExceptionFilter previous = installedFilter;
    installedFilter = filter;
    if (filter != nullptr) {
        int here;
        stackTop = reinterpret_cast<std::uintptr_t>(&here) + 64 * 1024;
        rlimit limit{};
        getrlimit(RLIMIT_STACK, &limit);
        stackReach = limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > (std::uintptr_t(1) << 32)
                         ? std::uintptr_t(1) << 32
                         : static_cast<std::uintptr_t>(limit.rlim_cur) + 1024 * 1024;
        stack_t alternate{};
        alternate.ss_sp = signalStack;
        alternate.ss_size = sizeof signalStack;
        sigaltstack(&alternate, nullptr);
    }
    for (int signal : faultSignals) setAction(signal, filter != nullptr ? onFault : nullptr);
    if (filter != nullptr) {
        // The signal mask survives exec: a parent that left these blocked
        // would have the kernel kill us at the first fault, past the filter.
        sigset_t faults;
        sigemptyset(&faults);
        for (int signal : faultSignals) sigaddset(&faults, signal);
        sigprocmask(SIG_UNBLOCK, &faults, nullptr);
    }
    return previous;
}

Handle GetCurrentProcess() { return static_cast<Handle>(-1); }

// Reading through the kernel fails cleanly on unmapped memory, where a plain
// load would fault.
Bool ReadProcessMemory(Handle, const void* address, void* buffer, std::uintptr_t size,
                       std::uintptr_t* done) {
    iovec local{buffer, size};
    iovec remote{const_cast<void*>(address), size};
    ssize_t n = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    if (done != nullptr) *done = n > 0 ? static_cast<std::uintptr_t>(n) : 0;
    return n == static_cast<ssize_t>(size);
}

}  // namespace platform
