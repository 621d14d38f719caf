// faultContinuation runs in the registers of the faulting thread, so it is
// written in assembly: its frame pointer is still the faulting routine's,
// and it calls failAt with a return address that is the faulting
// instruction, as though that instruction had made the call.
#include "runtime/exception_filter.h"

#define RUNTIME_STRINGIFY2(x) #x
#define RUNTIME_STRINGIFY(x) RUNTIME_STRINGIFY2(x)
#define RUNTIME_SYMBOL(name) RUNTIME_STRINGIFY(__USER_LABEL_PREFIX__) #name

namespace {

alignas(16) unsigned char reservedStack[256 * 1024];

}  // namespace

std::uintptr_t reservedStackTop() {
    return reinterpret_cast<std::uintptr_t>(reservedStack + sizeof reservedStack);
}

#if defined(__x86_64__) && !defined(_WIN32)
// System V: code, address, frame in edi, rsi, rdx.
asm(".text\n"
    ".globl " RUNTIME_SYMBOL(faultContinuation) "\n"
    ".type " RUNTIME_SYMBOL(faultContinuation) ", @function\n"
    RUNTIME_SYMBOL(faultContinuation) ":\n"
    "    mov %rbp, %rbx\n"
    "    and $-16, %rsp\n"
    "    call " RUNTIME_SYMBOL(takeFaultRecord) "\n"
    "    movzbl 8(%rax), %edi\n"
    "    mov (%rax), %rsi\n"
    "    mov %rbx, %rdx\n"
    "    push %rsi\n"
    "    jmp " RUNTIME_SYMBOL(failAt) "\n"
    ".size " RUNTIME_SYMBOL(faultContinuation) ", .-" RUNTIME_SYMBOL(faultContinuation) "\n");
#elif defined(__x86_64__) && defined(_WIN32)
// Windows x64: code, address, frame in ecx, rdx, r8, with 32 bytes of
// shadow space above the return address.
asm(".text\n"
    ".globl " RUNTIME_SYMBOL(faultContinuation) "\n"
    RUNTIME_SYMBOL(faultContinuation) ":\n"
    "    mov %rbp, %rbx\n"
    "    and $-16, %rsp\n"
    "    sub $32, %rsp\n"
    "    call " RUNTIME_SYMBOL(takeFaultRecord) "\n"
    "    movzbl 8(%rax), %ecx\n"
    "    mov (%rax), %rdx\n"
    "    mov %rbx, %r8\n"
    "    push %rdx\n"
    "    jmp " RUNTIME_SYMBOL(failAt) "\n");
#elif defined(__i386__)
// cdecl: code, address, frame on the stack above the return address.
asm(".text\n"
    ".globl " RUNTIME_SYMBOL(faultContinuation) "\n"
    RUNTIME_SYMBOL(faultContinuation) ":\n"
    "    mov %ebp, %ebx\n"
    "    and $-16, %esp\n"
    "    call " RUNTIME_SYMBOL(takeFaultRecord) "\n"
    "    sub $4, %esp\n"
    "    push %ebx\n"
    "    push (%eax)\n"
    "    movzbl 4(%eax), %ecx\n"
    "    push %ecx\n"
    "    push (%eax)\n"
    "    jmp " RUNTIME_SYMBOL(failAt) "\n");
#else
#error "faultContinuation is written for x86 and x86-64"
#endif
