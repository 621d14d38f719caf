// Installing a signal action through the kernel directly.
#pragma once

#include <cstdint>

namespace platform::linuxos {

constexpr std::uintptr_t signalDefault = 0;  // SIG_DFL
constexpr std::uintptr_t signalIgnore = 1;   // SIG_IGN

// handler is signalDefault, signalIgnore or a three-argument handler; the
// handler runs on the alternate stack with the signal's information and
// context.
void setSignalAction(int signal, std::uintptr_t handler, bool withInfo);

}  // namespace platform::linuxos
