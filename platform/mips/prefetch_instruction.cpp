// A prefetch (pref) never faults on MIPS: the architecture has it raise no
// address or TLB exception. An access violation is never one to run again.
#include "platform/processor.h"

namespace platform {

bool isPrefetchInstruction(const InstructionBytes&) { return false; }

}  // namespace platform
