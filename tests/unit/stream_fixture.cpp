/*
 * Puts the globals that one run leaves behind back to their starting values, and runs a body to
 * its exit over the fake platform. runProgram does not reset anything, so a test making several
 * runs calls resetRuntimeState before each, and scripts the fake only after that.
 */
#include "tests/unit/stream_fixture.h"

#include <cfenv>

#include "filter/conversion_table.h"
#include "runtime/catch_frames.h"
#include "runtime/exception_filter.h"
#include "runtime/runtime.h"

void resetRuntimeState() {
    fake::reset();
    pendingIoResult = 0;
    lastOsError = 0;
    failureCode = 0;
    failureAddress = nullptr;
    failureFrame = nullptr;
    exitStatus = 0;
    faultDepth = 0;
    clearCatchFrames();
    for (TextStream* stream :
         {&stdinStream, &stdoutStream, &stderrStream, &diagOutStream, &diagErrStream})
        *stream = TextStream{};
}

void StreamTest::SetUp() { resetRuntimeState(); }

void StreamTest::bindStreams() { initStandardStreams(); }

std::string StreamTest::readAll() {
    std::string bytes;
    while (!atEnd(stdinStream)) {
        std::uint8_t byte;
        readChar(stdinStream, byte);
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

// Takes the bytes before bufferPos: for an output stream, those written but not yet drained.
std::string bytesOf(const TextStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.bufferPtr),
                       static_cast<std::size_t>(stream.bufferPos));
}

std::string randomBytesWithoutCtrlZ(std::size_t count, unsigned state) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        // The byte comes from bits 16 to 23, since the low bits of such a generator repeat
        // quickly: state 1 becomes 1103527590, giving 0xC6.
        state = state * 1103515245u + 12345u;
        char byte = char(state >> 16);
        // Replaced, not skipped, so the length stays count.
        bytes.push_back(byte == 0x1A ? 'Z' : byte);
    }
    return bytes;
}

std::string translated(const std::string& bytes) {
    std::string out;
    for (char c : bytes) out.push_back(char(translate(std::uint8_t(c))));
    return out;
}

namespace {

// Carries the body to startWithBody, which takes no arguments.
void (*programBody)() = nullptr;

void startWithBody() { startProgram(programBody); }

}  // namespace

std::uint32_t runProgram(void (*body)()) {
    programBody = body;
    // The run-time sets the floating-point control words for the program;
    // the test process keeps its own.
    std::fenv_t environment;
    std::fegetenv(&environment);
    std::int64_t status = fake::runUntilExit(startWithBody);
    std::fesetenv(&environment);
    return static_cast<std::uint32_t>(status);
}
