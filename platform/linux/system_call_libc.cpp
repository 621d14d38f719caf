// The system call through the C library, for every program that links one.
#include "platform/linux/system_call.h"

#include <cerrno>
#include <unistd.h>

namespace platform::linux_abi {

long systemCall(long number, long a, long b, long c, long d, long e, long f) {
    long result = ::syscall(number, a, b, c, d, e, f);
    return result == -1 ? -errno : result;
}

long systemCall3(long number, long a, long b, long c) {
    long result = ::syscall(number, a, b, c);
    return result == -1 ? -errno : result;
}

}  // namespace platform::linux_abi
