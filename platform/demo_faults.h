// What runtime-fault-demo provokes on this build's processor, as its
// folder's fault_demos.h gives it, and the faults that the processor
// cannot raise at all, which the end-to-end tests read here too. The
// layers above include this, never fault_demos.h itself.
#pragma once

#include "platform/fault_demo_table.h"
#include "platform/required.h"

namespace demo_placeholders {
PLATFORM_PLACEHOLDER(handlersFoundByUnwinding)
PLATFORM_PLACEHOLDER(ownFaults)
PLATFORM_PLACEHOLDER(notRaisedHere)
PLATFORM_PLACEHOLDER(refuseTheProbe)
PLATFORM_PLACEHOLDER(loseTheStack)
PLATFORM_PLACEHOLDER(illegalInstruction)
PLATFORM_PLACEHOLDER(privilegedInstruction)
}  // namespace demo_placeholders
namespace demo {
using namespace ::demo_placeholders;
}  // namespace demo

#include "fault_demos.h"  // this processor's

// bool handlersFoundByUnwinding: whether the system finds exception
// handlers by unwinding the real stack (Windows x64).
PLATFORM_REQUIRE("fault_demos.h", demo::handlersFoundByUnwinding);
// OwnFault ownFaults[]: the faults only this processor raises, by the
// demo's name for them, with the routine that raises it and what it raises
// (the failure code last, for the demo's list), ending in {nullptr, nullptr}.
PLATFORM_REQUIRE("fault_demos.h", demo::ownFaults);
// const char* notRaisedHere[]: the demo's faults this processor cannot
// raise, ending in nullptr.
PLATFORM_REQUIRE("fault_demos.h", demo::notRaisedHere);
// void refuseTheProbe(): makes start-up's probe run an instruction that the
// processor refuses (nothing where there is no probe).
PLATFORM_REQUIRE("fault_demos.h", demo::refuseTheProbe);
// [[noreturn]] void loseTheStack(): leaves no stack to run on, so that
// faultContinuation itself faults until the filter declines.
PLATFORM_REQUIRE("fault_demos.h", demo::loseTheStack);
// void illegalInstruction(), void privilegedInstruction(); or, where the
// processor also runs Windows, the macros DEMO_ILLEGAL_INSTRUCTION() and
// DEMO_PRIVILEGED_INSTRUCTION(), which put the instruction into the
// caller's own code: for a PE image GCC's link-time optimisation writes the
// debugging information of inlined code without the routine's name, and
// addr2line could name none at the fault. The demo uses the macros.
#ifndef DEMO_ILLEGAL_INSTRUCTION
PLATFORM_REQUIRE("fault_demos.h", demo::illegalInstruction);
#define DEMO_ILLEGAL_INSTRUCTION() demo::illegalInstruction()
#endif
#ifndef DEMO_PRIVILEGED_INSTRUCTION
PLATFORM_REQUIRE("fault_demos.h", demo::privilegedInstruction);
#define DEMO_PRIVILEGED_INSTRUCTION() demo::privilegedInstruction()
#endif
// Macros, so that the report names the routine they are used in.
#ifndef DEMO_BREAKPOINT
#error "fault_demos.h must define DEMO_BREAKPOINT(): a breakpoint trap"
#endif
#ifndef DEMO_RAISE_PENDING_FLOAT_TRAP
#error "fault_demos.h must define DEMO_RAISE_PENDING_FLOAT_TRAP(): raises a floating-point trap still pending, or nothing"
#endif

namespace demo {

// Whether this processor raises the demo's fault of that name. Compared by
// hand: the demo links no string routines but the memory ones.
inline bool raisedHere(const char* fault) {
    for (const char* const* name = notRaisedHere; *name != nullptr; ++name) {
        const char* a = *name;
        const char* b = fault;
        while (*a != '\0' && *a == *b) {
            ++a;
            ++b;
        }
        if (*a == *b) return false;
    }
    return true;
}

}  // namespace demo
