/*
 * Ignores two signals that would end the process, so the write returns EPIPE or EFBIG.
 */
#include "platform/linux/kernel.h"
#include "platform/linux/signal_action.h"
#include "platform/platform.h"

namespace platform {

void prepareProcess() {
    linuxos::setSignalAction(SIGPIPE, linuxos::signalIgnore, false);
    linuxos::setSignalAction(SIGXFSZ, linuxos::signalIgnore, false);
}

}  // namespace platform
