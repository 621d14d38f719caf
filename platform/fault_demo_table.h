// What each processor's fault_demos.h gives runtime-fault-demo: the faults
// that are the processor's own, by name, and the names of those it cannot
// raise at all.
#pragma once

namespace demo {

// Defined by the demo: a call that surely sets up the caller's frame
// before its fault.
void touch();

// What else each processor's fault_demos.h must define is listed, and
// checked, in platform/demo_faults.h.

struct OwnFault {
    const char* name;
    void (*provoke)();
    // What it raises, for the demo's list of faults.
    const char* raises = "";
};

}  // namespace demo
