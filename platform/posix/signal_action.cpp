// The kernel returns from a handler only through rt_sigreturn, which the
// process must supply as the restorer on x86-64: the handler's return
// address is the restorer, and the restorer makes the call.
#include "platform/posix/signal_action.h"

extern "C" void platformSignalRestorer();

asm(".text\n"
    ".globl platformSignalRestorer\n"
    ".hidden platformSignalRestorer\n"
    ".type platformSignalRestorer, @function\n"
    "platformSignalRestorer:\n"
    "    mov $15, %eax\n"  // rt_sigreturn
    "    syscall\n"
    "    hlt\n"
    ".size platformSignalRestorer, . - platformSignalRestorer\n");

namespace platform::posix {

using namespace linux_abi;

static_assert(sysRtSigreturn == 15, "the restorer's call number");

void setSignalAction(int signal, std::uintptr_t handler, bool withInfo) {
    KernelSigaction action{};
    action.handler = handler;
    action.flags = saRestorer | (withInfo ? saSiginfo | saOnstack : 0);
    action.restorer = platformSignalRestorer;
    action.mask = 0;
    sysCallSigaction(signal, &action);
}

}  // namespace platform::posix
