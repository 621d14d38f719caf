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
#include "platform/instruction_at.h"
#include "platform/linux/kernel.h"
#include "platform/linux/own_memory_loads.h"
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
// other access violation: a fault whose stack pointer lies at most
// stackReach below stackTop, at an address near that stack pointer.
std::uintptr_t stackTop;
std::uintptr_t stackReach;

// How far from the stack pointer an overflowing access may lie: a routine
// that has moved the stack pointer down past the end by a large frame
// faults where it first touches that frame, above the stack pointer; a
// push or a call faults just below it.
constexpr std::uintptr_t nearStackPointer = 64 * 1024;

// How far above the filter's installer stackTop is taken. The filter is
// installed at start-up, before the body runs, so every frame that can
// overflow the stack lies below the installer's; above it lie only the
// entry's few frames and what the kernel put at the top (arguments,
// environment, auxiliary vector). The true top is not needed: only the
// stack's reach is measured from here, and the limit it is compared with
// has room to spare (SetUnhandledExceptionFilter).
constexpr std::uintptr_t aboveInstaller = 64 * 1024;

bool isStackOverflow(std::uintptr_t faultAddress, std::uintptr_t stackPointer) {
    if (stackPointer > stackTop || stackTop - stackPointer > stackReach) return false;
    return faultAddress + nearStackPointer >= stackPointer &&
           faultAddress <= stackPointer + nearStackPointer;
}

// A privileged instruction in user mode raises a general-protection fault
// or an undefined-instruction trap, which Linux reports as a plain SIGSEGV
// or SIGILL; Windows tells it apart by the instruction, and so do we.
bool isPrivilegedAt(std::uintptr_t address) { return instructionAt(address, isPrivilegedInstruction); }

Dword statusFor(int signal, const siginfo_t* info, KernelContext* context) {
    switch (signal) {
    case SIGFPE:
        // A code that two trapping instructions share is told apart by the
        // processor's folder.
        if (Dword status = statusFromTrap(signal, context)) return status;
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
            (privilegedSignal == SIGILL && isPrivilegedAt(getInstructionPointer(context))))
            return statusPrivilegedInstruction;
        return statusIllegalInstruction;
    case SIGBUS:
        return statusInPageError;
    case SIGTRAP:
        if (info->si_code == TRAP_TRACE) return statusSingleStep;
        // A trap instruction may carry a code that names the failure.
        if (Dword status = statusFromTrap(signal, context)) return status;
        return statusBreakpoint;
    default: {
        if (Dword status = statusFromTrap(signal, context)) return status;
        if (privilegedSignal == SIGSEGV && info->si_code == SI_KERNEL &&
            isPrivilegedAt(getInstructionPointer(context)))
            return statusPrivilegedInstruction;
        std::uintptr_t faultAddress = reinterpret_cast<std::uintptr_t>(info->si_addr);
        if (isStackOverflow(faultAddress, getStackPointer(context))) return statusStackOverflow;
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

// In a program that makes its calls through the C library's syscall(), a
// call on the way through here that fails (a read of our own memory at an
// unmapped address) sets errno. Nothing of the interrupted code's can be
// lost with it: no code of ours reads errno but systemCall, right after its
// own syscall(), and the faults that a thread resumes from unchanged (a
// refused probe, a prefetch) are never raised there. The programs with a
// system-call instruction of their own (x86-64 without a C library,
// AArch64, RISC-V, 64-bit MIPS) set no errno at all.
void onFault(int signal, siginfo_t* info, void* rawContext) {
    // Only a fault of the processor is an exception; the same signal sent by
    // another process has no faulting instruction to resume.
    bool fromProcessor = info->si_code > 0;
    // A load of a read of our own memory that met a hole ends that read.
    if (fromProcessor) linuxos::endLoadsAtAFault(signal);
    if (fromProcessor && installedFilter != nullptr) {
        KernelContext* context = static_cast<KernelContext*>(rawContext);
        // The context is moved to the instruction that raised the fault,
        // where the processor left it past (the folder's
        // faultingInstruction says where that is): so that the decoders
        // read the instruction, the report names it (Windows names a
        // breakpoint itself as the place of its exception) and a declined
        // fault runs it again. It is left alone where it is right already:
        // setting it may change more than the address (the instruction
        // set state that a folder's setInstructionPointer derives from it).
        if (signal == SIGILL || signal == SIGFPE || signal == SIGTRAP) {
            const std::uintptr_t instruction = faultingInstruction(signal, info, context);
            if (instruction != getInstructionPointer(context)) setInstructionPointer(context, instruction);
        }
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
    case ContextRegister::instructionPointer: return getInstructionPointer(info->context);
    case ContextRegister::stackPointer: return getStackPointer(info->context);
    default: return getFramePointer(info->context);
    }
}

void setContextRegister(ExceptionPointers* info, ContextRegister which, std::uintptr_t value) {
    switch (which) {
    case ContextRegister::instructionPointer: setInstructionPointer(info->context, value); break;
    case ContextRegister::stackPointer: setStackPointer(info->context, value); break;
    default: setFramePointer(info->context, value); break;
    }
}

ExceptionFilter SetUnhandledExceptionFilter(ExceptionFilter filter) {
    ExceptionFilter previous = installedFilter;
    installedFilter = filter;
    if (filter != nullptr) {
        int here;
        // A 32-bit process may have its stack right below 4 GiB: the sum
        // must not wrap around to a small address, below every stack
        // pointer, or no overflow would ever count as one.
        const std::uintptr_t installer = reinterpret_cast<std::uintptr_t>(&here);
        stackTop = UINTPTR_MAX - installer < aboveInstaller ? UINTPTR_MAX : installer + aboveInstaller;
        rlimit64 limit{};
        // A limit that cannot be read (prlimit64 refused) counts as none:
        // an overflow is then told by the stack pointer alone, and a fault
        // near it however far down still reports as one.
        if (sysCallGetStackLimit(&limit) < 0) limit.rlim_cur = RLIM64_INFINITY;
        // The limit and 1 MiB more: the kernel keeps a gap of that size
        // (256 pages) below the stack, into which an overflowing access may
        // fall, and stackTop lies a little above the frames. Four GiB where
        // the limit is that large or none; a 32-bit process has no more
        // address space than that anyway.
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
        sysCallUnblockSignals(signalSetOf(faultSignals));
    }
    return previous;
}

bool linuxos::faultsCaught() { return installedFilter != nullptr; }

}  // namespace platform
