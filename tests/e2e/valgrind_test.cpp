// The filter under valgrind memcheck, on clean runs and on failures: no
// memory error, and not one heap allocation on any path.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/expected_output.h"
#include "tests/e2e/process_harness.h"

using harness::Input;
using harness::Output;
using expected::patternText;
using expected::translated;

namespace {

const std::string filter = CP850TO1252_PATH;

}  // namespace

TEST(Valgrind, NoMemoryErrorAndNoAllocationOnAnyPath) {
    if (harness::underEmulator()) GTEST_SKIP() << "valgrind cannot run a program of another processor";

    struct Case {
        const char* name;
        Input in;
        std::size_t inputSize;
        Output out;
        int status;
    };
    const Case cases[] = {
        {"file to file", Input::file, 3000, Output::file, 0},
        {"empty pipe", Input::pipe, 0, Output::pipe, 0},
        {"pipe in pieces", Input::pipe, 1000, Output::pipe, 0},
        {"to a terminal", Input::pipe, 300, Output::terminal, 0},
        {"full device", Input::file, 3000, Output::devFull, 101},
        {"reader gone", Input::file, 3000, Output::brokenPipe, 101},
        {"a directory", Input::directory, 0, Output::pipe, 1},
    };
    for (const Case& c : cases) {
        std::string log = harness::scratchPath(std::string("valgrind-") + c.name);
        harness::Setup setup;
        // The filter's own status can be 1 (a directory on standard input),
        // so memcheck's verdict is read from its log, not from the status.
        setup.wrapper = {VALGRIND_PATH, "--tool=memcheck", "--log-file=" + log};
        setup.args = {filter};
        setup.in = c.in;
        setup.input = patternText(c.inputSize);
        setup.pieces = {1, 255, 256, 257};
        setup.out = c.out;
        setup.timeoutSeconds = 120;
        auto result = harness::run(setup);
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        if (c.status == 0) EXPECT_TRUE(result.output == translated(setup.input)) << c.name;
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("ERROR SUMMARY: 0 errors"), std::string::npos) << c.name << "\n"
                                                                                   << text.str();
        EXPECT_NE(text.str().find("total heap usage: 0 allocs, 0 frees"), std::string::npos)
            << c.name << "\n" << text.str();
    }
}
