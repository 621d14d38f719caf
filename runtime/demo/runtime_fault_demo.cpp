// runtime-fault-demo: the filter's run-time with a body that provokes one
// processor fault, named by the only argument, so that the exception
// filter, the report and the exit status can be seen end to end.
//
//   runtime-fault-demo divide-by-zero | float-divide-by-zero | float-overflow
//     | float-invalid | access-violation | illegal-instruction
//     | privileged-instruction | stack-overflow | deep-frames | damaged-frame
//     | sse-probe-refused | nested-faults | breakpoint
//     (32-bit x86 also: integer-overflow | array-bounds)
#include <cstdint>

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
bool is(const char* name) {
    const char* given = faultName;
    while (*given != '\0' && *given == *name) {
        ++given;
        ++name;
    }
    return *given == *name;
}

__attribute__((noinline)) void touch() { sink = sink + 1; }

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
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("int3");
#elif defined(__aarch64__)
    asm volatile("brk #0");
#elif defined(__riscv)
    asm volatile("ebreak");
#endif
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
#if defined(_WIN64)
// Windows x64 finds the exception filter by unwinding the real stack, which
// needs every saved rbp on it: a damaged link there keeps the division's
// exception from ever reaching the filter. So the damaged link is one that
// only the report follows: the division's failure is raised with a frame
// in unreadable memory, and the walk faults on its first step.
__attribute__((noinline)) void faultWithDamagedFrame() {
    std::uintptr_t damaged = ~(~std::uintptr_t(0) >> 1);  // above any frame, and unreadable
    touch();
    failAt(200, __builtin_return_address(0), reinterpret_cast<Frame*>(damaged));
}
#else
__attribute__((noinline)) void faultWithDamagedFrame() {
    std::uintptr_t damaged = ~(~std::uintptr_t(0) >> 1);  // above any frame, and unreadable
    void** ownFrame = static_cast<void**>(__builtin_frame_address(0));
    ownFrame[0] = reinterpret_cast<void*>(damaged);
    divideByZero();
}
#endif

// Leaves no stack to run on: faultContinuation itself faults, again and
// again, until the filter declines.
[[noreturn]] void faultWithoutAStack() {
#if defined(__x86_64__)
    asm volatile("mov $0x1000, %rsp\n\tmov (%rsp), %rax");
#else
    asm volatile("mov $0x1000, %esp\n\tmov (%esp), %eax");
#endif
    __builtin_unreachable();
}

#if defined(__i386__)
// Two faults that only 32-bit x86 can raise: INTO traps when the overflow
// flag is set, BOUND faults when the index lies outside the pair of limits.
// Both instructions are gone from 64-bit mode.
__attribute__((noinline)) void integerOverflow() {
    touch();
    asm volatile("mov $0x7fffffff, %%eax\n\t"
                 "add $1, %%eax\n\t"
                 "into"
                 :
                 :
                 : "eax", "cc");
    touch();
}

__attribute__((noinline)) void arrayBounds() {
    static const std::int32_t limits[2] = {0, 9};
    touch();
    asm volatile("mov $10, %%eax\n\t"
                 "bound %%eax, %0"
                 :
                 : "m"(limits)
                 : "eax");
    touch();
}
#endif

void usage() {
    static constexpr ShortText text = shortText("usage: runtime-fault-demo FAULT");
    writeText(0, stderrStream, text);
    endWriteLine(stderrStream);
    terminateProgram(2);
}

[[noreturn]] void faultBody() {
    if (is("sse-probe-refused")) sseProbeRoutine = refusedProbeInstruction;
    initRuntime();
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
        asm volatile("ud2");
    } else if (is("privileged-instruction")) {
        asm volatile("hlt");
    } else if (is("stack-overflow")) {
        recurseForever(0);
    } else if (is("deep-frames")) {
        recurseThenFault(300);
    } else if (is("damaged-frame")) {
        faultWithDamagedFrame();
    } else if (is("breakpoint")) {
        breakpoint();
    } else if (is("nested-faults")) {
        faultWithoutAStack();
#if defined(__i386__)
    } else if (is("integer-overflow")) {
        integerOverflow();
    } else if (is("array-bounds")) {
        arrayBounds();
#endif
    } else if (is("sse-probe-refused")) {
        // The probe already ran and was refused; start-up went on.
    } else {
        usage();
    }
    // x87 arithmetic reports a trap at the next floating-point instruction.
    asm volatile("fwait");
    finishProgram();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) faultName = argv[1];
    startProgram(faultBody);
}
