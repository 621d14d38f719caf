// Installing a signal action through the kernel directly.
#pragma once

#include "platform/posix/syscalls.h"

namespace platform::posix {

// handler is sigDfl, sigIgn or a three-argument handler; the handler runs
// on the alternate stack with the signal's information and context.
void setSignalAction(int signal, std::uintptr_t handler, bool withInfo);

}  // namespace platform::posix
