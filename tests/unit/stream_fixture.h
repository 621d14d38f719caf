// Common ground for unit tests over the scripted fake platform: a clean
// fake, clean run-time state, and the standard streams bound to it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake_platform.h"
#include "streams/text_stream.h"

// Puts every global of the streams and the run-time back to its load state.
void resetRuntimeState();

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Binds the five standard streams to the fake's handles, as start-up does.
    void bindStreams();
    // Reads stdinStream to its end the way the body does; gives the bytes.
    std::string readAll();
};

std::string bytesOf(const TextStream& stream);

// count pseudo-random bytes, the same for the same starting state, none of
// them a Ctrl-Z.
std::string randomBytesWithoutCtrlZ(std::size_t count, unsigned state);
// Every byte through the program's table.
std::string translated(const std::string& bytes);

// Runs body through startProgram until it ends the process; gives the exit
// status.
std::uint32_t runProgram(void (*body)());
