// The way from the process entry to the program body.
#include "platform/platform.h"
#include "runtime/exception_filter.h"
#include "runtime/runtime.h"

void startProgram(ProgramBody body) {
    platform::prepareProcess();
    installExceptionFilter();
    // Call body with a null frame pointer, so that the body's frame is the
    // outermost one: its parent link is null, and a walk of the frame chain
    // ends there after the return address into this routine. Written here
    // and not in a helper: a helper that the compiler keeps (clang, or no
    // optimisation), or that the debug information names as inlined, would
    // be the routine that the walk's last address names.
#if defined(__x86_64__) && defined(_WIN32)
    // Windows x64 also wants 32 bytes of shadow space above the return address.
    asm volatile("and $-16, %%rsp\n\t"
                 "sub $32, %%rsp\n\t"
                 "xor %%ebp, %%ebp\n\t"
                 "call *%0\n\t"
                 "ud2"
                 :
                 : "a"(body)
                 : "memory");
#elif defined(__x86_64__)
    asm volatile("and $-16, %%rsp\n\t"
                 "xor %%ebp, %%ebp\n\t"
                 "call *%0\n\t"
                 "ud2"
                 :
                 : "a"(body)
                 : "memory");
#elif defined(__i386__)
    asm volatile("and $-16, %%esp\n\t"
                 "xor %%ebp, %%ebp\n\t"
                 "call *%0\n\t"
                 "ud2"
                 :
                 : "a"(body)
                 : "memory");
#else
#error "the outermost frame is set up for x86 and x86-64"
#endif
    __builtin_unreachable();
}
