// The way from the process entry to the program body.
#include "platform/platform.h"
#include "runtime/exception_filter.h"
#include "runtime/runtime.h"

#define RUNTIME_STRINGIFY2(x) #x
#define RUNTIME_STRINGIFY(x) RUNTIME_STRINGIFY2(x)
#define RUNTIME_SYMBOL(name) RUNTIME_STRINGIFY(__USER_LABEL_PREFIX__) #name

// The body is called with a null frame pointer, so that its frame is the
// outermost one: its parent link is null, and a walk of the frame chain
// ends there after the return address into the caller: enterOutermostFrame
// on Windows x64, startProgram itself everywhere else.
#if defined(__x86_64__) && defined(_WIN32)
extern "C" [[noreturn]] void enterOutermostFrame(ProgramBody body);

// Windows x64 finds exception handlers by unwinding the stack with the
// unwind information of every routine on it, so this routine must have
// correct information although it clears rbp: it saves the caller's rbp
// and keeps its own frame in rbx instead. Body in rcx; 32 bytes of shadow
// space above the return address.
asm(".text\n"
    ".globl " RUNTIME_SYMBOL(enterOutermostFrame) "\n"
    ".def " RUNTIME_SYMBOL(enterOutermostFrame) "; .scl 2; .type 32; .endef\n"
    ".seh_proc " RUNTIME_SYMBOL(enterOutermostFrame) "\n"
    RUNTIME_SYMBOL(enterOutermostFrame) ":\n"
    "    push %rbp\n"
    "    .seh_pushreg %rbp\n"
    "    push %rbx\n"
    "    .seh_pushreg %rbx\n"
    "    mov %rsp, %rbx\n"
    "    .seh_setframe %rbx, 0\n"
    "    .seh_endprologue\n"
    "    and $-16, %rsp\n"
    "    sub $32, %rsp\n"
    "    xor %ebp, %ebp\n"
    "    call *%rcx\n"
    "    ud2\n"
    ".seh_endproc\n");
#endif

void startProgram(ProgramBody body) {
    platform::prepareProcess();
    installExceptionFilter();
#if defined(__x86_64__) && defined(_WIN32)
    enterOutermostFrame(body);
#else
    // The call is made here and not in a helper: a helper that the
    // compiler keeps as a routine (clang, or no optimisation), or that the
    // debug information names as inlined, would be what the report's last
    // caller line names instead of startProgram.
#if defined(__x86_64__)
    asm volatile("and $-16, %%rsp\n\t"
                 "xor %%ebp, %%ebp\n\t"
                 "call *%0\n\t"
                 "ud2"
                 :
                 : "a"(body)
                 : "memory");
#elif defined(__i386__)
    // 32-bit Windows finds its handlers through a list kept in the thread
    // block, not by unwinding, so this needs no unwind information there.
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
#endif
}
