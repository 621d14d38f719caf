// Recording a run-time failure, and the way from it to the exit sequence.
#include "runtime/catch_frames.h"
#include "runtime/runtime.h"

std::uint16_t failureCode = 0;
const void* failureAddress = nullptr;
Frame* failureFrame = nullptr;
std::uint32_t exitStatus = 0;

// Used: the fault continuation jumps here from assembly, which a whole-
// program optimiser cannot see.
__attribute__((used)) void failAt(std::uint16_t code, const void* address, Frame* frame) {
    failureCode = code;
    failureAddress = address;
    failureFrame = frame;
    if (innermostCatchFrame != nullptr) raiseToCatchFrame();
    terminateProgram(failureCode);
}

void terminateProgram(std::uint32_t code) {
    exitStatus = code;
    finishProgram();
}
