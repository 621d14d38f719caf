// The process entry of a program linked without a C library.
//
// The kernel starts a static position-independent program at _start with
// nothing done for it: the image is mapped at a base of the kernel's
// choosing, and every absolute address stored in its data (function
// pointers in tables, the addresses in .init_array) is still relative to
// zero. The first thing to run is therefore the relocation, and until it has
// run nothing may load such an address. Then the constructors of static
// objects, then main. main ends the process itself; if it returns, its
// value is the exit status.
//
// Hardening that a loader would otherwise bring: the stack protector's
// guard is set from the kernel's random bytes (AT_RANDOM) before anything
// that checks it runs, and the RELRO segment, written by the relocation,
// is made read-only after it.
#include <asm/mman.h>
#include <linux/auxvec.h>
#include <linux/elf.h>

#include <cstddef>
#include <cstdint>

#include "platform/linux/kernel.h"

namespace {

// The one relocation type a static-pie program holds (the kernel's headers
// name the ELF structures, not the x86-64 relocation types).
constexpr std::uint32_t rX86_64Relative = 8;

}  // namespace

// Provided by the linker. Hidden, so that the code reaches them relative
// to the instruction pointer, which needs no relocation.
extern "C" {
__attribute__((visibility("hidden"))) extern const Elf64_Dyn _DYNAMIC[];
__attribute__((visibility("hidden"))) extern const Elf64_Ehdr __ehdr_start;
__attribute__((visibility("hidden"))) extern void (*const __init_array_start[])();
__attribute__((visibility("hidden"))) extern void (*const __init_array_end[])();
}

extern "C" int main(int argc, char** argv);

namespace {

// The image is linked at address zero, so the address at which its first
// byte now lies is the amount to add to every stored address.
__attribute__((always_inline)) inline void relocateImage() {
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(&__ehdr_start);
    std::uintptr_t table = 0;
    std::size_t tableSize = 0;
    std::size_t entrySize = sizeof(Elf64_Rela);
    for (const Elf64_Dyn* entry = _DYNAMIC; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_RELA) table = base + entry->d_un.d_val;
        if (entry->d_tag == DT_RELASZ) tableSize = entry->d_un.d_val;
        if (entry->d_tag == DT_RELAENT) entrySize = entry->d_un.d_val;
    }
    for (std::size_t at = 0; at + entrySize <= tableSize; at += entrySize) {
        const Elf64_Rela* rela = reinterpret_cast<const Elf64_Rela*>(table + at);
        if (static_cast<std::uint32_t>(rela->r_info) != rX86_64Relative) {
            // Nothing else can be resolved without a loader: stop at once
            // rather than run with a wrong address.
            platform::linux_abi::sysCallExitGroup(127);
        }
        *reinterpret_cast<std::uint64_t*>(base + rela->r_offset) = base + rela->r_addend;
    }
}

// What the relocation wrote that nothing writes again: read-only from now
// on, whole pages of it, as a loader leaves it.
__attribute__((always_inline)) inline void protectRelro(std::uintptr_t pageSize) {
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(&__ehdr_start);
    const Elf64_Ehdr& header = __ehdr_start;
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        const Elf64_Phdr* segment = reinterpret_cast<const Elf64_Phdr*>(
            base + header.e_phoff + std::uintptr_t(i) * header.e_phentsize);
        if (segment->p_type != PT_GNU_RELRO) continue;
        std::uintptr_t start = (base + segment->p_vaddr) & ~(pageSize - 1);
        std::uintptr_t end = (base + segment->p_vaddr + segment->p_memsz) & ~(pageSize - 1);
        if (end > start)
            platform::linux_abi::systemCall(__NR_mprotect, static_cast<long>(start),
                                            static_cast<long>(end - start), PROT_READ);
    }
}

}  // namespace

extern "C" std::uintptr_t __stack_chk_guard;

// A damaged stack: nothing of the program can be trusted to run any more,
// the exit sequence least of all. SIGABRT ends the process at once.
extern "C" [[noreturn]] void __stack_chk_fail() {
    using namespace platform::linux_abi;
    sysCallTgkill(sysCallGetpid(), sysCallGettid(), SIGABRT);
    sysCallExitGroup(134);
}

// Called by _start with the initial stack: argc, then the argument
// pointers, a null, the environment, a null, the auxiliary vector. Not
// protected itself: it sets the guard that protected routines check.
extern "C" [[noreturn]] __attribute__((used, no_stack_protector)) void freestandingEntry(
    std::uintptr_t* initialStack) {
    relocateImage();
    // The stored addresses were written as integers; nothing may be read
    // as a pointer from before this point.
    asm volatile("" ::: "memory");
    std::uintptr_t* entry = initialStack + 1 + initialStack[0] + 1;
    while (*entry != 0) ++entry;  // the environment
    std::uintptr_t pageSize = 4096;
    for (++entry; entry[0] != AT_NULL; entry += 2) {
        if (entry[0] == AT_PAGESZ) pageSize = entry[1];
        if (entry[0] == AT_RANDOM) {
            std::uintptr_t guard;
            __builtin_memcpy(&guard, reinterpret_cast<const void*>(entry[1]), sizeof guard);
            // A zero low byte, as C libraries keep it: a string overrun
            // that copies up to a NUL cannot write the guard back intact.
            __stack_chk_guard = guard & ~std::uintptr_t(0xff);
        }
    }
    protectRelro(pageSize);
    for (void (*const* constructor)() = __init_array_start; constructor != __init_array_end;
         ++constructor)
        (*constructor)();
    int argc = static_cast<int>(initialStack[0]);
    char** argv = reinterpret_cast<char**>(initialStack + 1);
    platform::linux_abi::sysCallExitGroup(main(argc, argv));
}

// rbp is cleared so that any walk of the frame chain ends here; the stack
// is 16-byte aligned at entry, and again for the call.
asm(".text\n"
    ".globl _start\n"
    ".type _start, @function\n"
    "_start:\n"
    "    xor %ebp, %ebp\n"
    "    mov %rsp, %rdi\n"
    "    and $-16, %rsp\n"
    "    call freestandingEntry\n"
    "    hlt\n"
    ".size _start, . - _start\n");
