// For the fault continuations of the back-chain processors (64-bit POWER,
// IBM Z), which pass failAt the faulting routine's walk frame: the back
// chain at its frame pointer. Read through the kernel, since a routine
// built without a frame pointer (in the C library) may keep anything in
// that register.
#include "platform/back_chain_frame.h"

#include <cstdint>

extern "C" __attribute__((used)) void* backChainAt(const void* framePointer) {
    void* chain = nullptr;
    std::uintptr_t got = 0;
    if (!platform::ReadProcessMemory(platform::GetCurrentProcess(), framePointer, &chain,
                                     sizeof chain, &got))
        return nullptr;
    return chain;
}
