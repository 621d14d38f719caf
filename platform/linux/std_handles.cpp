// Standard handles are the descriptors 0, 1 and 2. Whatever the parent left
// there is handed on untested, as GetStdHandle does: a closed descriptor
// fails at its first use with EBADF, the invalid-handle error.
#include "platform/platform.h"

namespace platform {

Handle GetStdHandle(Dword which) {
    switch (which) {
    case stdInputId: return 0;
    case stdOutputId: return 1;
    case stdErrorId: return 2;
    default: return static_cast<Handle>(-1);
    }
}

}  // namespace platform
