/*
 * Fills in the kernel's own sigaction and installs it by system call.
 */
#include "platform/linux/signal_action.h"

#include "platform/linux/kernel.h"

namespace platform::linuxos {

using namespace linux_abi;

void setSignalAction(int signal, std::uintptr_t handler, bool withInfo) {
    // Zeroed, so the mask blocks no further signals while a handler runs.
    KernelSigaction action{};
    action.sa_handler = reinterpret_cast<__sighandler_t>(handler);
    action.sa_flags = withInfo ? SA_SIGINFO | SA_ONSTACK : 0;
    setRestorer(action);
    sysCallSigaction(signal, &action);
}

}  // namespace platform::linuxos
