// A Windows handle as the Linux layer holds it: a file descriptor.
#pragma once

#include "platform/platform.h"

namespace platform::linuxos {

// Anything that is no small descriptor (the invalid handle -1 among them)
// is refused by the kernel with EBADF, as Windows refuses it.
inline int descriptorOf(Handle handle) {
    return __builtin_expect(handle > 0x7fffffff, 0) ? -1 : static_cast<int>(handle);
}

}  // namespace platform::linuxos
