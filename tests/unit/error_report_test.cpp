// The report over synthetic frame chains: its lines, its stop rules, its
// order against the converted bytes, and failures while it is written.
#include "platform/frames.h"
#include "runtime/catch_frames.h"
#include "runtime/error_report.h"
#include "runtime/runtime.h"
#include "tests/unit/stream_fixture.h"

namespace {

// Where the made-up code addresses of these tests are counted from: the
// image's start, as the report counts them, and the made-up code of the
// processor that reads code at them (platform/frames.h).
std::uintptr_t testImageBase() { return reinterpret_cast<std::uintptr_t>(platform::madeUpCode); }

const void* code(std::uintptr_t address) {
    return reinterpret_cast<const void*>(testImageBase() + address);
}

std::string traceText(std::uintptr_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "  $%08X\r\n", unsigned(address));
    return text;
}

// A chain of frames at rising addresses, as a stack that grows down has
// them; frame i returns into address 0x1000 + i. Each is made the
// processor's own way (platform/frames.h), from the outermost inward.
struct Chain {
    static constexpr int size = 320;
    void* records[size][platform::frameRecordWords];
    void* parents[size];
    const void* returns[size];
    Frame* frames[size];  // the frame pointer of each
    explicit Chain(int length) {
        for (int i = size - 1; i >= 0; --i) {
            parents[i] = i + 1 < length ? frames[i + 1] : nullptr;
            returns[i] = code(0x1000 + i);
            write(i);
        }
    }
    void write(int i) { frames[i] = static_cast<Frame*>(platform::writeFrame(records[i], parents[i], returns[i])); }
    void setParent(int i, void* parent) {
        parents[i] = parent;
        write(i);
    }
    void setReturn(int i, const void* address) {
        returns[i] = address;
        write(i);
    }
};

class ErrorReport : public StreamTest {
protected:
    void SetUp() override {
        StreamTest::SetUp();
        fake::setImageBase(testImageBase());
        traceLineRoutine = traceLine;
    }
    void TearDown() override { traceLineRoutine = traceLine; }
    // Binds the streams with standard output on a console or not, records a
    // failure and runs the exit sequence; gives what reached standard output.
    std::string report(std::uint16_t codeValue, std::uintptr_t address, Frame* frame,
                       bool console = false) {
        fake::setFileType(fake::outputHandle, console ? platform::fileTypeChar : platform::fileTypePipe);
        bindStreams();
        failureCode = codeValue;
        failureAddress = code(address);
        failureFrame = frame;
        runExitSequence();
        return fake::output(fake::outputHandle);
    }
    static std::string heading(std::uint16_t codeValue, std::uintptr_t address) {
        char text[48];
        std::snprintf(text, sizeof text, "Runtime error %u at $%08X\r\n", unsigned(codeValue),
                      unsigned(address));
        return text + traceText(address);
    }
};

}  // namespace

TEST_F(ErrorReport, NothingIsWrittenWithoutAFailureAddress) {
    bindStreams();
    failureCode = 101;
    exitStatus = 101;
    failureAddress = nullptr;
    runExitSequence();
    EXPECT_EQ(fake::output(fake::outputHandle), "");
}

TEST_F(ErrorReport, ANullFrameGivesTheThreeFixedLines) {
    EXPECT_EQ(report(101, 0xABCDE, nullptr), "Runtime error 101 at $000ABCDE\r\n  $000ABCDE\r\n\r\n");
}

TEST_F(ErrorReport, TheWalkFollowsItsStopRules) {
    struct Case {
        const char* name;
        void (*shape)(Chain&);
        int lines;
    };
    const Case cases[] = {
        {"null return address first", [](Chain& c) { c.setReturn(0, nullptr); }, 0},
        {"null parent first", [](Chain& c) { c.setParent(0, nullptr); }, 1},
        {"null return address later", [](Chain& c) { c.setReturn(3, nullptr); }, 3},
        {"next frame at the same address", [](Chain& c) { c.setParent(2, c.frames[2]); }, 3},
        {"next frame lower", [](Chain& c) { c.setParent(4, c.frames[1]); }, 5},
        {"chain of 10", [](Chain& c) { c.setParent(9, nullptr); }, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        Chain chain(20);
        c.shape(chain);
        std::string expected = heading(216, 0x500);
        for (int i = 0; i < c.lines; ++i) expected += traceText(0x1000 + std::uintptr_t(i));
        expected += "\r\n";
        EXPECT_EQ(report(216, 0x500, chain.frames[0]), expected) << c.name;
        EXPECT_EQ(innermostCatchFrame, nullptr) << c.name;
    }
}

TEST_F(ErrorReport, TheWalkHasALimitOnAConsoleAndAnother) {
    const std::tuple<bool, int, int> cases[] = {
        {true, 20, 9}, {true, 9, 9}, {true, 8, 8}, {false, 300, 257}, {false, 257, 257}, {false, 256, 256},
    };
    for (auto [console, length, lines] : cases) {
        SetUp();
        Chain chain(length);
        std::string out = report(202, 0x42, chain.frames[0], console);
        std::string expected = heading(202, 0x42);
        for (int i = 0; i < lines; ++i) expected += traceText(0x1000 + std::uintptr_t(i));
        expected += "\r\n";
        EXPECT_EQ(out, expected) << (console ? "console, " : "pipe, ") << length;
    }
}

TEST_F(ErrorReport, OnAConsoleEveryLineIsWrittenAtItsEnd) {
    Chain chain(2);
    report(5, 0x10, chain.frames[0], true);
    // Heading, address line, two caller lines, empty line.
    EXPECT_EQ(fake::writeSizes(), (std::vector<std::uint32_t>{30, 13, 13, 13, 2}));
}

namespace {

int linesBeforeFailure = 0;

ShortText failingTraceLine(const void* address) {
    if (linesBeforeFailure-- == 0) failAt(216, code(0x9999), nullptr);
    return traceLine(address);
}

}  // namespace

// A failure while the walk runs ends the walk without a line for it; the
// report still ends with its empty line and the first failure stands.
TEST_F(ErrorReport, AFailureDuringTheWalkEndsOnlyTheWalk) {
    Chain chain(20);
    exitStatus = 200;
    traceLineRoutine = failingTraceLine;
    linesBeforeFailure = 3;  // the address line and two caller lines
    std::string out = report(200, 0x77, chain.frames[0]);
    EXPECT_EQ(out, heading(200, 0x77) + traceText(0x1000) + traceText(0x1001) + "\r\n");
    EXPECT_EQ(innermostCatchFrame, nullptr);
    EXPECT_EQ(raisedFailures, nullptr);
    EXPECT_EQ(failureAddress, nullptr);
    EXPECT_EQ(exitStatus, 200u);
}

TEST_F(ErrorReport, APendingCodeWritesNoReport) {
    bindStreams();
    pendingIoResult = 6;
    failureCode = 6;
    failureAddress = code(0x20);
    writeErrorReport();
    flushStream(diagOutStream);
    EXPECT_EQ(diagOutStream.bufferPos, 0);
    EXPECT_EQ(fake::output(fake::outputHandle), "");
}

TEST_F(ErrorReport, AWriteThatFailsDuringTheReportStopsTheRest) {
    Chain chain(300);
    fake::scriptWriteError(platform::errorNoData);  // the first 256 bytes of the report
    report(216, 0x30, chain.frames[0]);
    EXPECT_EQ(fake::writeSizes(), std::vector<std::uint32_t>{256});
    EXPECT_EQ(pendingIoResult, 101);
}

TEST_F(ErrorReport, OnAFileTheReportFollowsTheConvertedBytes) {
    bindStreams();
    writeBytes(stdoutStream, "converted", 9);
    failureCode = 101;
    failureAddress = code(0xBEEF);
    runExitSequence();
    EXPECT_EQ(fake::output(fake::outputHandle), "converted" + heading(101, 0xBEEF) + "\r\n");
}

TEST_F(ErrorReport, ALongReportWritesItsFirstBlockAheadOfPendingBytes) {
    Chain chain(30);
    bindStreams();
    writeBytes(stdoutStream, "pending", 7);
    failureCode = 216;
    failureAddress = code(0x1);
    failureFrame = chain.frames[0];
    runExitSequence();
    std::string out = fake::output(fake::outputHandle);
    std::string expected = heading(216, 0x1);
    for (int i = 0; i < 30; ++i) expected += traceText(0x1000 + std::uintptr_t(i));
    expected += "\r\n";
    EXPECT_EQ(out, expected.substr(0, 256) + "pending" + expected.substr(256));
}

TEST_F(ErrorReport, AFailedFinalFlushLeavesTheReportUnwritten) {
    bindStreams();
    writeBytes(stdoutStream, "pending", 7);
    failureCode = 101;
    failureAddress = code(0x2);
    fake::scriptWriteError(platform::errorNoData);
    runExitSequence();
    EXPECT_EQ(fake::writeSizes(), std::vector<std::uint32_t>{7});
    EXPECT_EQ(pendingIoResult, 101);
}

TEST_F(ErrorReport, TraceLinesAreElevenCharacters) {
    const std::pair<std::uintptr_t, const char*> cases[] = {
        {0, "  $00000000"}, {0xFFFFFFFF, "  $FFFFFFFF"}, {0x12AB, "  $000012AB"},
    };
    for (auto [address, expected] : cases) {
        ShortText line = traceLine(code(address));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.chars), line.length), expected);
    }
}
