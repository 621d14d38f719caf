// The way from the process entry to the program body.
#include "platform/platform.h"
#include "platform/program_entry.h"
#include "runtime/exception_filter.h"
#include "runtime/no_ipa.h"
#include "runtime/runtime.h"

// The body is called with a null frame pointer, so that its frame is the
// outermost one: its parent link is null, and a walk of the frame chain
// ends there after the return address into startProgram (into
// enterOutermostFrame on Windows x64).
//
// A routine of its own, neither merged into main nor cloned for its one
// body: the report's last caller line lies in it, and for a PE image GCC's
// link-time optimisation writes the debugging information of inlined and
// cloned code without the routine's name, so addr2line could name none.
RUNTIME_NO_IPA void startProgram(ProgramBody body) {
    platform::prepareProcess();
    installExceptionFilter();
    ENTER_OUTERMOST_FRAME(body);
    __builtin_unreachable();
}
