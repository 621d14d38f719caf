/*
 * Keeps catch frames as a stack linked through storage their holders own, and hands a recorded
 * failure to the innermost one by jumping to its resume point.
 */
#include "runtime/catch_frames.h"

#include "runtime/runtime.h"

CatchFrame* innermostCatchFrame = nullptr;
RaisedFailure* raisedFailures = nullptr;

void clearCatchFrames() {
    innermostCatchFrame = nullptr;
    raisedFailures = nullptr;
}

void pushCatchFrame(CatchFrame& frame) {
    frame.outer = innermostCatchFrame;
    innermostCatchFrame = &frame;
}

void popCatchFrame(CatchFrame& frame) { innermostCatchFrame = frame.outer; }

void raiseToCatchFrame() {
    CatchFrame* target = innermostCatchFrame;
    target->raised.code = failureCode;
    target->raised.address = failureAddress;
    target->raised.next = raisedFailures;
    raisedFailures = &target->raised;
    // The target is still on the list here, so the resumed routine must pop it.
    __builtin_longjmp(target->resumePoint, 1);
}

void disposeRaisedFailure(CatchFrame& frame) {
    if (raisedFailures == &frame.raised) raisedFailures = frame.raised.next;
    // With a null address the exit sequence writes no report.
    failureAddress = nullptr;
}
