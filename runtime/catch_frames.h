// Catch frames: a routine that must survive a run-time failure raised
// beneath it puts one on the list; failAt then resumes it instead of
// ending the program.
#pragma once

#include <cstdint>

// A failure passed to a catch frame and not yet disposed of.
struct RaisedFailure {
    RaisedFailure* next;
    std::uint16_t code;
    const void* address;
};

struct CatchFrame {
    CatchFrame* outer;
    // Frame pointer, resume address and stack pointer, as the compiler's
    // built-in setjmp keeps them; the routine that holds the frame saves
    // every register it keeps across calls.
    void* resumePoint[5];
    // Storage for the failure raised to this frame: nothing is allocated.
    RaisedFailure raised;
};

extern CatchFrame* innermostCatchFrame;
extern RaisedFailure* raisedFailures;

void clearCatchFrames();
void pushCatchFrame(CatchFrame& frame);
void popCatchFrame(CatchFrame& frame);
// Records the failure now in failureCode and failureAddress and resumes the
// innermost catch frame; the routines in between are abandoned.
[[noreturn]] void raiseToCatchFrame();
void disposeRaisedFailure(CatchFrame& frame);
