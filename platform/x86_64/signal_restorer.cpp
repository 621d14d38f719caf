// The restorer of every signal handler on x86-64: the handler's return
// address, which makes the rt_sigreturn call that resumes the interrupted
// thread with its context.
#include <asm/unistd.h>

#include "platform/assembly.h"

asm(".text\n"
    ".globl platformSignalRestorer\n"
    ".hidden platformSignalRestorer\n"
    ".type platformSignalRestorer, @function\n"
    "platformSignalRestorer:\n"
    "    mov $" PLATFORM_STRINGIFY(__NR_rt_sigreturn) ", %eax\n"
    "    syscall\n"
    "    hlt\n"
    ".size platformSignalRestorer, . - platformSignalRestorer\n");
