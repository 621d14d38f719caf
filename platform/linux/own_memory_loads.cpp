#include "platform/linux/own_memory_loads.h"

#include "platform/linux/kernel.h"

namespace platform::linuxos {

using namespace linux_abi;

namespace {

// The compiler's built-in setjmp: frame pointer, resume address, stack
// pointer.
void* resumeAfterFault[5];
volatile bool loadsUnderWay = false;

}  // namespace

long readByLoads(const void* address, void* buffer, std::uintptr_t size) {
    if (!faultsCaught()) return -EFAULT;
    // Inside the handler of a SIGSEGV, its own signal is blocked, and the
    // kernel kills at a blocked fault: both fault signals of a load are
    // unblocked for the loads, and the mask put back after them.
    KernelSignalSet before{};
    if (sysCallUnblockSignalsKeeping(signalSetOf({SIGSEGV, SIGBUS}), &before) < 0)
        return -EFAULT;
    const volatile unsigned char* from = static_cast<const volatile unsigned char*>(address);
    unsigned char* to = static_cast<unsigned char*>(buffer);
    volatile std::uintptr_t copied = 0;
    if (__builtin_setjmp(resumeAfterFault) == 0) {
        loadsUnderWay = true;
        while (copied < size) {
            to[copied] = from[copied];
            copied = copied + 1;
        }
    }
    loadsUnderWay = false;
    sysCallSetSignalMask(&before);
    return copied > 0 ? static_cast<long>(copied) : -EFAULT;
}

void endLoadsAtAFault(int signal) {
    if (!loadsUnderWay || (signal != SIGSEGV && signal != SIGBUS)) return;
    loadsUnderWay = false;
    __builtin_longjmp(resumeAfterFault, 1);
}

}  // namespace platform::linuxos
