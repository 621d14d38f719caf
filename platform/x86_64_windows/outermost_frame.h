// The call of the program body as the outermost frame, on Windows x64.
// Windows finds exception handlers by unwinding the stack with the unwind
// information of every routine on it, so the call is made by a routine of
// its own with correct information (enter_outermost_frame.cpp); the
// report's last caller line names that routine.
#pragma once

#include "runtime/runtime.h"

extern "C" [[noreturn]] void enterOutermostFrame(ProgramBody body);

#define ENTER_OUTERMOST_FRAME(body) enterOutermostFrame(body)
