// The registers of a Windows thread context on this build's processor, as
// its folder's windows_context.h gives them. The Windows layer includes
// this, never windows_context.h itself.
#pragma once

#include "platform/platform.h"
#include "platform/required.h"
#include "platform/win32/windows_api.h"

namespace win32_placeholders {
PLATFORM_PLACEHOLDER(registerOf)
}  // namespace win32_placeholders
namespace platform::win32 {
using namespace ::win32_placeholders;
}  // namespace platform::win32

#include "windows_context.h"  // this processor's

// registerOf(CONTEXT&, ContextRegister): a reference to the context's
// instruction pointer, stack pointer or frame pointer.
PLATFORM_REQUIRE("windows_context.h", platform::win32::registerOf);
