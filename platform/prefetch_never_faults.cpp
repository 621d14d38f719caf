// The prefetch decoder of a processor whose prefetches never fault
// (AArch64, RISC-V, ...): an access violation is never one to run again.
// Its processor.cmake names this file.
#include "platform/processor.h"

namespace platform {

bool isPrefetchInstruction(const InstructionBytes&) { return false; }

}  // namespace platform
