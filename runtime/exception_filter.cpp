/*
 * Turns a processor exception into a run-time failure in two stages. The filter classifies the
 * status, pushes a record on faultStack and redirects the thread to faultContinuation; once
 * resumed, the thread pops that record with takeFaultRecord and passes it to failAt. A refused SSE
 * probe and a faulting prefetch leave no record, and execution simply goes on.
 */
#include "runtime/exception_filter.h"

#include "platform/exception_status.h"
#include "platform/instruction_at.h"
#include "platform/processor.h"
#include "runtime/processor_probe.h"
#include "runtime/runtime.h"

std::uint8_t faultDepth = 0;
FaultRecord faultStack[faultStackSize];

namespace {

struct Verdict {
    std::uint8_t code;
    bool fpuNeedsReset;
};

Verdict verdictFor(platform::Dword status) {
    switch (status) {
    case platform::statusFloatDivideByZero:
    case platform::statusIntegerDivideByZero: return {faultDivideByZero, true};
    case platform::statusArrayBoundsExceeded: return {faultArrayBounds, false};
    case platform::statusStackOverflow: return {faultStackOverflow, false};
    case platform::statusFloatOverflow: return {faultFloatOverflow, true};
    case platform::statusFloatDenormalOperand:
    case platform::statusFloatUnderflow: return {faultFloatUnderflow, true};
    case platform::statusFloatInexactResult:
    case platform::statusFloatInvalidOperation:
    case platform::statusFloatStackCheck: return {faultFloatInvalid, true};
    case platform::statusIntegerOverflow: return {faultIntegerOverflow, false};
    case platform::statusIllegalInstruction:
    case platform::statusAccessViolation: return {faultAccessViolation, true};
    case platform::statusControlCExit: return {faultErrorStatus, true};
    case platform::statusPrivilegedInstruction: return {faultPrivilegedInstruction, false};
    // An unlisted status 0xC0001234 has both top bits set and gives 217; 0x80000003 has only the
    // highest and gives 255.
    default:
        // The two top bits of a status set say that it is an error.
        return {(status & 0xC0000000u) == 0xC0000000u ? faultErrorStatus : faultOtherStatus, true};
    }
}

// A prefetch of an unmapped address may fault on some processors although
// it must not: such a fault is no failure, and the instruction runs again.
bool isPrefetchAt(std::uintptr_t address) {
    return platform::instructionAt(address, platform::isPrefetchInstruction);
}

}  // namespace

std::int32_t exceptionFilter(platform::ExceptionPointers* info) {
    platform::Dword status = platform::exceptionStatus(info);
    using platform::ContextRegister;
    std::uintptr_t instruction = platform::contextRegister(info, ContextRegister::instructionPointer);
    if (status == platform::statusIllegalInstruction && sseProbeActive) {
        sseUsable = false;
        // Resuming at the same address would raise the same exception again, so the thread goes on
        // 3 bytes further.
        platform::setContextRegister(info, ContextRegister::instructionPointer,
                                     instruction + sseProbeLength);
        return platform::exceptionContinueExecution;
    }
    if (status == platform::statusAccessViolation && isPrefetchAt(instruction))
        return platform::exceptionContinueExecution;
    Verdict verdict = verdictFor(status);
    // With 16 records waiting there is no free slot: the exception is left to the system and
    // nothing is written past the array.
    if (faultDepth >= faultStackSize) return platform::exceptionContinueSearch;
    FaultRecord& record = faultStack[faultDepth];
    record.faultAddress = reinterpret_cast<const void*>(instruction);
    record.faultCode = verdict.code;
    record.fpuNeedsReset = verdict.fpuNeedsReset;
    ++faultDepth;
    // Only the instruction pointer changes here, so faultContinuation still finds the faulting
    // routine's frame pointer in its register.
    platform::setContextRegister(info, ContextRegister::instructionPointer,
                                 reinterpret_cast<std::uintptr_t>(&faultContinuation));
    // An overflowed stack has no room left to run the exit sequence on.
    if (status == platform::statusStackOverflow)
        platform::setContextRegister(info, ContextRegister::stackPointer, reservedStackTop());
    return platform::exceptionContinueExecution;
}

void installExceptionFilter() { platform::SetUnhandledExceptionFilter(exceptionFilter); }

void removeExceptionFilter() { platform::SetUnhandledExceptionFilter(nullptr); }

// Used: called from the fault continuation's assembly only.
__attribute__((used)) const FaultRecord* takeFaultRecord() {
    // Undoes the filter's push: a first fault fills slot 0 and makes the depth 1, and this brings
    // it back to 0 and returns slot 0. The next fault reuses that slot, so the caller must read
    // the record before then.
    if (faultDepth > 0) --faultDepth;
    const FaultRecord* record = &faultStack[faultDepth];
    // The reset runs on the resumed thread, before failAt and the report.
    if (record->fpuNeedsReset) resetFpu();
    return record;
}
