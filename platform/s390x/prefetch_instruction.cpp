// A prefetch never faults on this processor: an access violation is never
// one to run again.
#include "platform/processor.h"

namespace platform {

bool isPrefetchInstruction(const InstructionBytes&) { return false; }

}  // namespace platform
