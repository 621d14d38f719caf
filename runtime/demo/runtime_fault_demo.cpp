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
#include "runtime/no_ipa.h"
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
// Not inlined: a caller line of the report can be the instruction after a
// call, and that must not be inlined code, which addr2line cannot name in a
// PE image built with link-time optimisation.
__attribute__((noinline)) bool same(const char* a, const char* b) {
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
//
// Kept apart (RUNTIME_NO_IPA): there it never returns, and a caller that
// knew so would have no code of its own after the call, where the report's
// caller line points.
RUNTIME_NO_IPA void faultWithDamagedFrame() {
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

// Neither this nor usage() is merged into faultBody: their endings would
// share code with the ending that follows a fault routine's call (the call
// of finishProgram), and the report's caller line there would name them
// instead of faultBody.
__attribute__((noinline)) void complain(const ShortText& text, std::uint32_t status) {
    writeText(0, stderrStream, text);
    endWriteLine(stderrStream);
    terminateProgram(status);
}

// The faults that every processor's demo knows, with what each raises
// where the processor can; the list that a user without the sources reads.
struct KnownFault {
    const char* name;
    const char* raises;
};
const KnownFault knownFaults[] = {
    {"divide-by-zero", "an integer division by zero: 200"},
    {"float-divide-by-zero", "a floating-point division by zero: 200"},
    {"float-overflow", "a floating-point overflow: 205"},
    {"float-invalid", "an invalid floating-point operation (0/0): 207"},
    {"access-violation", "a write to an address no process has: 216"},
    {"illegal-instruction", "an instruction the processor does not have: 216"},
    {"privileged-instruction", "an instruction only the kernel may run: 218"},
    {"stack-overflow", "a recursion without end: 202"},
    {"deep-frames", "an access violation 300 calls deep, the longest report: 216"},
    {"damaged-frame", "a division by zero with a damaged frame link, the walk cut short: 200"},
    {"breakpoint", "a breakpoint trap: 255"},
    {"sse-probe-refused", "start-up with the SSE probe refused, which goes on: 0"},
    {"nested-faults", "a fault with no stack left to handle it: the system ends it, no report"},
};

// Byte by byte, which also keeps the compiler from making the count a call
// of strlen, a routine this program does not link.
std::int32_t writeString(const char* text) {
    std::int32_t length = 0;
    for (; text[length] != '\0'; ++length) writeChar(0, stderrStream, std::uint8_t(text[length]));
    return length;
}

// One line of the list: the name, blanks up to a column, what it raises.
void listFault(const char* name, const char* raises) {
    constexpr std::int32_t column = 24;
    writeBlanks(stderrStream, 2);
    std::int32_t length = writeString(name);
    writeBlanks(stderrStream, length < column ? column - length : 1);
    writeString(raises);
    endWriteLine(stderrStream);
}

bool known(const char* name) {
    for (const KnownFault& fault : knownFaults)
        if (same(fault.name, name)) return true;
    return false;
}

// No fault, or one the demo does not know: the faults it knows, each with
// the failure code it raises on this processor, on standard error.
__attribute__((noinline)) void usage() {
    static constexpr ShortText heading =
        shortText("usage: runtime-fault-demo FAULT, one of these "
                  "(what it raises: the code and status):");
    writeText(0, stderrStream, heading);
    endWriteLine(stderrStream);
    static const char notHere[] = "not raised by this processor: 3";
    for (const KnownFault& fault : knownFaults) {
        const char* raises = raisedHere(fault.name) ? fault.raises : notHere;
        // Where a division by zero gives no trap, an access violation stands in.
        if (same(fault.name, "damaged-frame") && !raisedHere("divide-by-zero"))
            raises = "an access violation with a damaged frame link, the walk cut short: 216";
        listFault(fault.name, raises);
    }
    for (const demo::OwnFault* own = demo::ownFaults; own->name != nullptr; ++own)
        listFault(own->name, own->raises);
    for (const char* const* name = demo::notRaisedHere; *name != nullptr; ++name)
        if (!known(*name)) listFault(*name, notHere);
    terminateProgram(2);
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
        DEMO_ILLEGAL_INSTRUCTION();
    } else if (is("privileged-instruction")) {
        DEMO_PRIVILEGED_INSTRUCTION();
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
