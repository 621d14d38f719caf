// The stack that faultContinuation runs on after a stack overflow. The
// overflowed stack has no room left for failAt, the report and the exit
// sequence, so the filter moves the faulting thread's stack pointer to the
// top of this one before it resumes the thread (exceptionFilter). The frame
// pointer stays the faulting routine's, so the report's walk still reads the
// overflowed stack's frames. 256 KiB is far more than that way out needs.
#include "runtime/exception_filter.h"

namespace {

alignas(16) unsigned char reservedStack[256 * 1024];

}  // namespace

std::uintptr_t reservedStackTop() {
    return reinterpret_cast<std::uintptr_t>(reservedStack + sizeof reservedStack);
}
