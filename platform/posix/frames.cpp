// GCC and Clang on Linux keep the classic frame record.
#include "platform/platform.h"

namespace platform {

CallerLinks readFrame(void* frame, const void*) {
    void* const* record = static_cast<void* const*>(frame);
    return {record[0], record[1]};
}

}  // namespace platform
