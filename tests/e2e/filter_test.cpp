// The real filter, run as a user runs it: redirected, in pipes, on a
// terminal, and into outputs that refuse its bytes.
#include <gtest/gtest.h>

#include <regex>

#include "tests/e2e/expected_output.h"
#include "tests/e2e/process_harness.h"

using harness::Input;
using harness::Output;
using expected::patternText;
using expected::filterSetup;
using expected::translated;

namespace {

const std::string filter = CP850TO1252_PATH;

std::string sampleBytes(std::size_t count) {
    std::string bytes;
    unsigned state = unsigned(count) * 2654435761u;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        char byte = char(state >> 16);
        bytes.push_back(byte == 0x1A ? '\n' : byte);
    }
    return bytes;
}

// A report whose failure stands in the body: heading, failure address,
// one caller line into the start-up code, the empty line.
const std::regex bodyReport(
    "Runtime error (\\d+) at \\$([0-9A-F]{8})\r\n  \\$\\2\r\n  \\$[0-9A-F]{8}\r\n\r\n");

}  // namespace

TEST(Filter, ConvertsEveryByteButCtrlZFileToFile) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        if (byte != 0x1A) all.push_back(char(byte));
    all += all + "\r\n\n\r";
    auto result = harness::run(filterSetup(Input::file, all, Output::file));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, translated(all));
}

TEST(Filter, StopsAtTheFirstCtrlZ) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x1A" "rest", ""}, {"ab\x1A" "cd\x1A" "ef", "ab"}, {sampleBytes(700) + "\x1A" "x", sampleBytes(700)},
    };
    for (const auto& [input, before] : cases) {
        auto result = harness::run(filterSetup(Input::pipe, input, Output::pipe));
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, translated(before));
    }
}

TEST(Filter, APipeFedInShortPiecesLosesNothing) {
    auto setup = filterSetup(Input::pipe, sampleBytes(5000), Output::pipe);
    setup.pieces = {1, 2, 3, 255, 256, 257, 7, 1000};
    setup.pieceDelayMicroseconds = 2000;
    auto result = harness::run(setup);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, translated(setup.input));
}

TEST(Filter, ReadsAndWritesInBlocksOf256) {
    if (harness::underEmulator()) GTEST_SKIP() << "strace would trace the emulator, not the program";

    struct Case {
        std::size_t size;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, {"read(0, 256) = 0"}},
        {256, {"read(0, 256) = 256", "read(0, 256) = 0", "write(1, 256) = 256"}},
        {300, {"read(0, 256) = 256", "read(0, 256) = 44", "write(1, 256) = 256", "read(0, 256) = 0",
               "write(1, 44) = 44"}},
        {512, {"read(0, 256) = 256", "read(0, 256) = 256", "write(1, 256) = 256", "read(0, 256) = 0",
               "write(1, 256) = 256"}},
    };
    for (const Case& c : cases) {
        std::string trace = harness::scratchPath("trace-" + std::to_string(c.size));
        auto setup = filterSetup(Input::file, sampleBytes(c.size), Output::file);
        setup.wrapper = {"/usr/bin/strace", "-o", trace, "-e", "trace=read,write"};
        auto result = harness::run(setup);
        EXPECT_EQ(result.exitStatus, 0) << c.size;
        EXPECT_EQ(result.output, translated(setup.input)) << c.size;
        EXPECT_EQ(harness::tracedCalls(trace, {0, 1}), c.calls) << c.size;
    }
}

// Every call an ordinary run makes on its standard descriptors, in order:
// the device tests of the four writing streams, the guard's look at both
// ends (one call, where the input is a pipe), the reads and the writes.
// Anything more, one status look repeated as another call among them,
// shows here.
TEST(Filter, AnOrdinaryRunMakesTheseCallsOnItsStandardDescriptorsAndNoOther) {
    if (harness::underEmulator()) GTEST_SKIP() << "strace would trace the emulator, not the program";

    const std::vector<std::string> bindings = {"fstat(1)", "fstat(2)", "fstat(1)", "fstat(2)"};
    struct Case {
        const char* name;
        Input in;
        Output out;
        std::size_t size;
        int status;
        std::vector<std::string> calls;  // after the bindings
    };
    const Case cases[] = {
        {"file to file", Input::file, Output::file, 300, 0,
         {"fstat(0)", "fstat(1)", "read(0)", "read(0)", "write(1)", "read(0)", "write(1)"}},
        {"pipe to file", Input::pipe, Output::file, 44, 0, {"fstat(0)", "read(0)", "read(0)", "write(1)"}},
        {"file to pipe", Input::file, Output::pipe, 44, 0,
         {"fstat(0)", "fstat(1)", "read(0)", "read(0)", "write(1)"}},
        // In place: the positions, whether the output appends, and the
        // input's access mode, which shows that it has an open of its own;
        // then the report's stream bound to standard error, once it is
        // seen not to be the file too.
        {"in place", Input::file, Output::inputFileInPlace, 44, 0,
         {"fstat(0)", "fstat(1)", "lseek(0)", "lseek(1)", "fcntl(1)", "fcntl(0)", "fstat(0)", "fstat(2)",
          "fstat(2)", "read(0)", "read(0)", "write(1)"}},
        // A Ctrl-Z in a file: what the read brought after it is given back
        // (the position read, then set), and the calls before are those of
        // any run.
        {"file to file, a Ctrl-Z", Input::file, Output::file, 0, 0,
         {"fstat(0)", "fstat(1)", "read(0)", "lseek(0)", "lseek(0)", "write(1)"}},
        {"pipe to file, a Ctrl-Z", Input::pipe, Output::file, 0, 0,
         {"fstat(0)", "read(0)", "lseek(0)", "write(1)"}},
        // Refused: nothing read, and the report to standard error, which
        // is first looked at to be sure that it is not the file too, then
        // bound, then asked by the report whether it is a console.
        {"appended to itself", Input::file, Output::inputFileAppending, 44, 5,
         {"fstat(0)", "fstat(1)", "lseek(0)", "lseek(1)", "fcntl(1)", "fstat(0)", "fstat(2)",
          "fstat(2)", "fstat(2)", "write(2)"}},
    };
    for (const Case& c : cases) {
        std::string trace = harness::scratchPath(std::string("trace-all-") + std::to_string(&c - cases));
        auto setup = filterSetup(c.in, c.size ? sampleBytes(c.size) : std::string("caf\x82\x1A" "rest", 9), c.out);
        setup.wrapper = {"/usr/bin/strace", "-o", trace};
        setup.captureErrors = true;
        auto result = harness::run(setup);
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        std::vector<std::string> expected = bindings;
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(harness::callsOnStandardDescriptors(trace), expected) << c.name;
    }
}

TEST(Filter, ATerminalGetsEveryByteByItself) {
    if (harness::underEmulator()) GTEST_SKIP() << "strace would trace the emulator, not the program";

    std::string trace = harness::scratchPath("trace-terminal");
    auto setup = filterSetup(Input::pipe, "caf\x82\r\n", Output::terminal);
    setup.wrapper = {"/usr/bin/strace", "-o", trace, "-e", "trace=write"};
    auto result = harness::run(setup);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "caf\xE9\r\n");
    std::vector<std::string> expected(6, "write(1, 1) = 1");
    EXPECT_EQ(harness::tracedCalls(trace, {1}), expected);
}

TEST(Filter, RefusedWritesEndWith101) {
    struct Case {
        const char* name;
        Output out;
        long sizeLimit;
        std::size_t expectedBytes;
    };
    const Case cases[] = {
        {"full device", Output::devFull, -1, 0},
        {"reader gone", Output::brokenPipe, -1, 0},
        {"closed output", Output::closed, -1, 0},
        {"file-size limit", Output::file, 1000, 1000},
    };
    for (const Case& c : cases) {
        auto setup = filterSetup(Input::file, sampleBytes(3000), c.out);
        setup.fileSizeLimit = c.sizeLimit;
        auto result = harness::run(setup);
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, 101) << c.name;
        EXPECT_EQ(result.output.size(), c.expectedBytes) << c.name;
        EXPECT_EQ(result.output, translated(setup.input.substr(0, c.expectedBytes))) << c.name;
    }
}

TEST(Filter, AFailedReadIsReportedAfterEveryConvertedByte) {
    struct Case {
        const char* name;
        Input in;
        int status;
    };
    const Case cases[] = {
        {"closed input", Input::closed, 6},
        {"a directory", Input::directory, 1},
        {"a terminal that hangs up", Input::terminal, 161},
    };
    for (const Case& c : cases) {
        std::string typed = c.in == Input::terminal ? std::string("typed\x82") : std::string();
        auto result = harness::run(filterSetup(c.in, typed, Output::pipe));
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        std::string converted = translated(typed);
        ASSERT_GE(result.output.size(), converted.size()) << c.name;
        EXPECT_EQ(result.output.substr(0, converted.size()), converted) << c.name;
        std::smatch m;
        std::string report = result.output.substr(converted.size());
        ASSERT_TRUE(std::regex_match(report, m, bodyReport)) << c.name << ": " << report;
        EXPECT_EQ(m[1].str(), std::to_string(c.status)) << c.name;
    }
}

TEST(Filter, EmptyInputsEndQuietly) {
    for (Input in : {Input::devNull, Input::pipe, Input::file}) {
        auto result = harness::run(filterSetup(in, "", Output::pipe));
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.output, "");
    }
}

TEST(Filter, IgnoresItsArguments) {
    auto setup = filterSetup(Input::pipe, "a|b", Output::pipe);
    setup.args = {filter, "--help", "-x", "file.txt"};
    auto result = harness::run(setup);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "a\xA6" "b");
}

TEST(Filter, TheShippedSampleConvertsAsShipped) {
    const std::string samples = SAMPLES_DIR;
    auto result = harness::run(
        filterSetup(Input::file, harness::readFile(samples + "/dos850.txt"), Output::file));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, harness::readFile(samples + "/dos850.cp1252.txt"));
    // The accents of its second line, and the Ctrl-Z at its end left out.
    EXPECT_NE(result.output.find("Caf\xE9 M\xFCller, Gr\xF6\xDF" "e"), std::string::npos);
    EXPECT_EQ(result.output.back(), '\n');
}
