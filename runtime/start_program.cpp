// The way from the process entry to the program body.
#include "platform/platform.h"
#include "platform/program_entry.h"
#include "runtime/exception_filter.h"
#include "runtime/runtime.h"

// The body is called with a null frame pointer, so that its frame is the
// outermost one: its parent link is null, and a walk of the frame chain
// ends there after the return address into startProgram (into
// enterOutermostFrame on Windows x64).
void startProgram(ProgramBody body) {
    platform::prepareProcess();
    installExceptionFilter();
    ENTER_OUTERMOST_FRAME(body);
    __builtin_unreachable();
}
