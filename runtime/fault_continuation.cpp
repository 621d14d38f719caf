// The stack that faultContinuation runs on after a stack overflow. The
// continuation itself runs in the registers of the faulting thread and is
// written in each processor's assembly (platform/<processor>/
// fault_continuation.cpp): its frame pointer is still the faulting
// routine's, and it calls failAt with a return address that is the
// faulting instruction, as though that instruction had made the call.
#include "runtime/exception_filter.h"

namespace {

alignas(16) unsigned char reservedStack[256 * 1024];

}  // namespace

std::uintptr_t reservedStackTop() {
    return reinterpret_cast<std::uintptr_t>(reservedStack + sizeof reservedStack);
}
