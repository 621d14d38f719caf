// What the tests must know of x86-64 under Windows.
#pragma once

#include "platform/x86/test_facts_x86.h"

namespace test_facts {

// The Linux platform's tests are not built for Windows.
inline const PlatformFault platformFaults[] = {{nullptr, nullptr, 0}};

}  // namespace test_facts
