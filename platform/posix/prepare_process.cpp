/*
 * Ignores SIGPIPE and SIGXFSZ, so that writes raising them return an error number instead.
 */
#include "platform/platform.h"
#include "platform/posix/signal_action.h"

namespace platform {

void prepareProcess() {
    using namespace linux_abi;
    posix::setSignalAction(sigPipe, sigIgn, false);
    posix::setSignalAction(sigXfsz, sigIgn, false);
}

}  // namespace platform
