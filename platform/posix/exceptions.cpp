// Processor exceptions on Linux: SIGSEGV, SIGBUS, SIGFPE and SIGILL, caught
// on an alternate stack, translated into the Windows status the filter
// expects, and handed to the filter with the faulting thread's context.
//
// The filter's verdict is applied as Windows would: resume with the
// context as the filter left it, or decline, in which case the default
// action is restored and the faulting instruction runs again into it.
#include <cstdint>

#include "platform/exception_status.h"
#include "platform/platform.h"
#include "platform/posix/signal_action.h"
#include "platform/posix/syscalls.h"

struct platform::ExceptionPointers {
    Dword status;
    platform::linux_abi::SignalContext* context;
};

namespace platform {

namespace {

using namespace linux_abi;

ExceptionFilter installedFilter = nullptr;

// The handler needs a stack of its own: a stack overflow leaves none.
alignas(16) unsigned char signalStack[64 * 1024];

const int faultSignals[] = {sigSegv, sigBus, sigFpe, sigIll};

// Bounds of the main thread's stack, for telling an overflow from any
// other access violation.
std::uintptr_t stackTop;
std::uintptr_t stackReach;

constexpr std::uintptr_t nearStackPointer = 64 * 1024;

int gregIndex(ContextRegister which) {
    switch (which) {
    case ContextRegister::instructionPointer: return regRip;
    case ContextRegister::stackPointer: return regRsp;
    default: return regRbp;
    }
}

std::uintptr_t greg(const SignalContext* context, int index) {
    return static_cast<std::uintptr_t>(context->registers[index]);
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

Dword statusFor(int signal, const SignalInfo* info, SignalContext* context) {
    switch (signal) {
    case sigFpe:
        switch (info->code) {
        case fpeIntDiv: return statusIntegerDivideByZero;
        case fpeFltDiv: return statusFloatDivideByZero;
        case fpeFltOvf: return statusFloatOverflow;
        case fpeFltUnd: return statusFloatUnderflow;
        case fpeFltRes: return statusFloatInexactResult;
        case fpeFltInv: return statusFloatInvalidOperation;
        case fpeIntOvf: return statusIntegerOverflow;
        case fpeFltSub: return statusArrayBoundsExceeded;
        default: return statusFloatInvalidOperation;
        }
    case sigIll:
        return info->code == illPrvOpc || info->code == illPrvReg ? statusPrivilegedInstruction
                                                                  : statusIllegalInstruction;
    case sigBus:
        return statusInPageError;
    default: {
        std::uintptr_t ip = greg(context, regRip);
        if (info->code == siKernel && isPrivilegedInstruction(ip))
            return statusPrivilegedInstruction;
        std::uintptr_t faultAddress = reinterpret_cast<std::uintptr_t>(info->address);
        if (isStackOverflow(faultAddress, greg(context, regRsp))) return statusStackOverflow;
        return statusAccessViolation;
    }
    }
}

void onFault(int signal, SignalInfo* info, void* rawContext);

void setAction(int signal, bool catching) {
    if (catching) {
        posix::setSignalAction(signal, reinterpret_cast<std::uintptr_t>(onFault), true);
    } else {
        posix::setSignalAction(signal, sigDfl, false);
    }
}

// Nothing on the way through here sets errno (the platform calls the
// kernel directly), so there is none to keep for the interrupted code.
void onFault(int signal, SignalInfo* info, void* rawContext) {
    // Only a fault of the processor is an exception; the same signal sent by
    // another process has no faulting instruction to resume.
    bool fromProcessor = info->code > 0;
    if (fromProcessor && installedFilter != nullptr) {
        SignalContext* context = static_cast<SignalContext*>(rawContext);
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
    return greg(info->context, gregIndex(which));
}

void setContextRegister(ExceptionPointers* info, ContextRegister which, std::uintptr_t value) {
    info->context->registers[gregIndex(which)] = static_cast<std::uint64_t>(value);
}

ExceptionFilter SetUnhandledExceptionFilter(ExceptionFilter filter) {
    ExceptionFilter previous = installedFilter;
    installedFilter = filter;
    if (filter != nullptr) {
        int here;
        stackTop = reinterpret_cast<std::uintptr_t>(&here) + 64 * 1024;
        ResourceLimit limit{};
        sysCallGetStackLimit(&limit);
        stackReach = limit.current == rlimInfinity || limit.current > (std::uint64_t(1) << 32)
                         ? std::uintptr_t(1) << 32
                         : static_cast<std::uintptr_t>(limit.current) + 1024 * 1024;
        SignalStack alternate{};
        alternate.base = signalStack;
        alternate.size = sizeof signalStack;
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

// Reading through the kernel fails cleanly on unmapped memory, where a plain
// load would fault.
Bool ReadProcessMemory(Handle, const void* address, void* buffer, std::uintptr_t size,
                       std::uintptr_t* done) {
    IoVector local{buffer, size};
    IoVector remote{const_cast<void*>(address), size};
    long n = sysCallProcessVmReadv(sysCallGetpid(), &local, &remote);
    if (done != nullptr) *done = n > 0 ? static_cast<std::uintptr_t>(n) : 0;
    return n == static_cast<long>(size);
}

}  // namespace platform
