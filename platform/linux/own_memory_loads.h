// Our own memory read by plain loads, where no call can read it for us
// (process_vm_readv refused and no descriptor free for a pipe). A fault
// among the loads ends the read where it struck, as process_vm_readv ends
// at a hole, much as the report's walk reads frames behind a catch frame:
// the fault handler hands every fault to endLoadsAtAFault first.
#pragma once

#include <cstdint>

namespace platform::linuxos {

// The bytes read, or a negated error number where none could be: also
// where the fault handler is not installed, since a fault would then end
// the process.
long readByLoads(const void* address, void* buffer, std::uintptr_t size);
// Resumes an interrupted read by loads after the fault of one of its
// loads; returns where no such read is under way.
void endLoadsAtAFault(int signal);
// Whether the fault handler is installed (exceptions.cpp).
bool faultsCaught();

}  // namespace platform::linuxos
