// runtime-fault-demo: the filter's run-time with a body that provokes one
// processor fault, named by the only argument, so that the exception
// filter, the report and the exit status can be seen end to end.
//
//   runtime-fault-demo divide-by-zero | float-divide-by-zero | float-overflow
//     | float-invalid | access-violation | illegal-instruction
//     | privileged-instruction | stack-overflow | deep-frames | damaged-frame
//     | sse-probe-refused | nested-faults | breakpoint | integer-overflow
//     | array-bounds
//
// A fault that this processor cannot raise (an integer division by zero on
// AArch64, INTO on x86-64, ...) is named on standard error, and the demo
// ends with status 3: there is nothing to show.
#include <cstdint>

#include "platform/demo_faults.h"
#include "platform/frames.h"
#include "runtime/exception_filter.h"
#include "runtime/processor_probe.h"
#include "runtime/runtime.h"
#include "streams/text_stream.h"

namespace {

const char* faultName = "";

volatile int intZero = 0;
volatile int intOne = 1;
volatile double floatZero = 0.0;
volatile double floatOne = 1.0;
volatile double floatHuge = 1e308;
volatile double floatSink;
volatile int intSink;
volatile std::uintptr_t sink;

// An address no process has mapped: the first page.
volatile int* volatile unmapped = reinterpret_cast<int*>(16);

// Compared by hand: the program links no string routines but the memory ones.
bool same(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

bool is(const char* name) { return same(faultName, name); }

}  // namespace

__attribute__((noinline)) void demo::touch() { sink = sink + 1; }

namespace {

using demo::raisedHere;
using demo::touch;

// The fault comes after a call, so that this routine's frame is surely set
// up when it happens: a leaf, or code that the compiler moves ahead of the
// prologue, would run in its caller's frame, and the walk would start there.
__attribute__((noinline)) void accessViolation() {
    touch();
    *unmapped = 1;
    touch();
}

__attribute__((noinline)) void divideByZero() {
    touch();
    intSink = intOne / intZero;
    touch();
}

__attribute__((noinline)) void breakpoint() {
    touch();
    DEMO_BREAKPOINT();
    touch();
}

volatile bool keepGoing = true;

__attribute__((noinline)) void recurseForever(int depth) {
    volatile char space[1024];
    space[0] = char(depth);
    if (keepGoing) recurseForever(depth + 1);
    sink = sink + space[0];
}

__attribute__((noinline)) void recurseThenFault(int depth) {
    if (depth == 0) {
        accessViolation();
    } else {
        recurseThenFault(depth - 1);
    }
    sink = sink + std::uintptr_t(depth);
}

// Points this routine's own parent link at memory that cannot be read, then
// divides by zero: the walk meets the damaged link on its second step and
// faults there, and the report still ends as the division's.
//
// Where the system finds the exception filter by unwinding the real stack
// (Windows x64), which needs every saved frame pointer on it, a damaged
// link there would keep the division's exception from ever reaching the
// filter. There the damaged link is one that only the report follows: the
// division's failure is raised with a frame in unreadable memory, and the
// walk faults on its first step.
__attribute__((noinline)) void faultWithDamagedFrame() {
    std::uintptr_t damaged = ~(~std::uintptr_t(0) >> 1);  // above any frame, and unreadable
    if (demo::handlersFoundByUnwinding) {
        touch();
        failAt(faultDivideByZero, __builtin_return_address(0), reinterpret_cast<Frame*>(damaged));
    }
    *platform::parentLinkOf(__builtin_frame_address(0)) = reinterpret_cast<void*>(damaged);
    // Where a division by zero gives no trap, an access violation.
    if (raisedHere("divide-by-zero")) {
        divideByZero();
    } else {
        accessViolation();
    }
}

void complain(const ShortText& text, std::uint32_t status) {
    writeText(0, stderrStream, text);
    endWriteLine(stderrStream);
    terminateProgram(status);
}

void usage() {
    static constexpr ShortText text = shortText("usage: runtime-fault-demo FAULT");
    complain(text, 2);
}

[[noreturn]] void faultBody() {
    if (is("sse-probe-refused")) demo::refuseTheProbe();
    initRuntime();
    if (!raisedHere(faultName)) {
        static constexpr ShortText text =
            shortText("runtime-fault-demo: this processor raises no such fault");
        complain(text, 3);
    }
    for (const demo::OwnFault* own = demo::ownFaults; own->name != nullptr; ++own)
        if (is(own->name)) own->provoke();
    if (is("divide-by-zero")) {
        divideByZero();
    } else if (is("float-divide-by-zero")) {
        floatSink = floatOne / floatZero;
    } else if (is("float-overflow")) {
        floatSink = floatHuge * floatHuge;
    } else if (is("float-invalid")) {
        floatSink = floatZero / floatZero;
    } else if (is("access-violation")) {
        accessViolation();
    } else if (is("illegal-instruction")) {
        demo::illegalInstruction();
    } else if (is("privileged-instruction")) {
        demo::privilegedInstruction();
    } else if (is("stack-overflow")) {
        recurseForever(0);
    } else if (is("deep-frames")) {
        recurseThenFault(300);
    } else if (is("damaged-frame")) {
        faultWithDamagedFrame();
    } else if (is("breakpoint")) {
        breakpoint();
    } else if (is("nested-faults")) {
        demo::loseTheStack();
    } else if (is("sse-probe-refused")) {
        // The probe already ran and was refused; start-up went on.
    } else {
        usage();
    }
    DEMO_RAISE_PENDING_FLOAT_TRAP();
    finishProgram();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) faultName = argv[1];
    startProgram(faultBody);
}
