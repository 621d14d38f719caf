// Windows exception status values that the filter distinguishes.
#pragma once

#include "platform/platform.h"

namespace platform {

// Status numbers that can be compared directly with what exceptionStatus gives, as the ARM
// division tests do with statusIntegerDivideByZero. Each is a whole 32-bit value whose top two
// bits give the severity: 0x80000003 and 0x80000004 begin with binary 10, a warning, and the
// values from 0xC0000005 on with 11, an error.
constexpr Dword statusBreakpoint = 0x80000003;
constexpr Dword statusSingleStep = 0x80000004;
constexpr Dword statusAccessViolation = 0xC0000005;
constexpr Dword statusInPageError = 0xC0000006;
constexpr Dword statusIllegalInstruction = 0xC000001D;
constexpr Dword statusArrayBoundsExceeded = 0xC000008C;
constexpr Dword statusFloatDenormalOperand = 0xC000008D;
constexpr Dword statusFloatDivideByZero = 0xC000008E;
constexpr Dword statusFloatInexactResult = 0xC000008F;
constexpr Dword statusFloatInvalidOperation = 0xC0000090;
constexpr Dword statusFloatOverflow = 0xC0000091;
constexpr Dword statusFloatStackCheck = 0xC0000092;
constexpr Dword statusFloatUnderflow = 0xC0000093;
constexpr Dword statusIntegerDivideByZero = 0xC0000094;
constexpr Dword statusIntegerOverflow = 0xC0000095;
constexpr Dword statusPrivilegedInstruction = 0xC0000096;
constexpr Dword statusStackOverflow = 0xC00000FD;
constexpr Dword statusControlCExit = 0xC000013A;

}  // namespace platform
