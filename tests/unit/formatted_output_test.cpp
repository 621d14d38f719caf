// Texts and numbers in fields, and line ends.
#include "tests/unit/stream_fixture.h"

// Texts, numbers and line ends are written to a stream, then compared with the bytes waiting in
// its buffer or with what reached the fake output handle. SetUp binds the streams so that a
// finished line stays in the buffer; tests about a console reset the runtime, set the handle's
// type and only then bind again. The operations share pendingIoResult: once it holds a code, later
// ones write nothing and leave it standing.
class FormattedOutput : public StreamTest {
protected:
    void SetUp() override {
        StreamTest::SetUp();
        bindStreams();
    }
};

TEST_F(FormattedOutput, TextsStandRightAlignedInTheirFieldAndAreNeverCut) {
    struct Case {
        int width;
        ShortText text;
        const char* expected;
    };
    // The width is a minimum: 5 puts three blanks before "ab", while 1, 0 and -1 add none and cut
    // nothing. An empty text in a field of 3 is three blanks.
    const Case cases[] = {
        {5, shortText("ab"), "   ab"}, {2, shortText("ab"), "ab"}, {1, shortText("ab"), "ab"},
        {0, shortText("ab"), "ab"},    {-1, shortText("ab"), "ab"}, {0, shortText(""), ""},
        {3, shortText(""), "   "},
    };
    for (const Case& c : cases) {
        // Empties the buffer, which would otherwise still hold the text of the case before.
        SetUp();
        writeText(c.width, stdoutStream, c.text);
        EXPECT_EQ(bytesOf(stdoutStream), c.expected) << c.width;
        EXPECT_EQ(pendingIoResult, 0);
    }
}

TEST_F(FormattedOutput, NumbersAreDecimalWithoutLeadingZeros) {
    // The largest 32-bit value must come out as ten digits and not as a negative number.
    const std::tuple<int, std::uint32_t, const char*> cases[] = {
        {0, 0, "0"}, {0, 101, "101"}, {0, 4294967295u, "4294967295"}, {6, 42, "    42"}, {-3, 7, "7"},
    };
    for (auto [width, value, expected] : cases) {
        SetUp();
        writeUnsigned(width, stdoutStream, value);
        EXPECT_EQ(bytesOf(stdoutStream), expected) << value;
    }
}

TEST_F(FormattedOutput, WrongModesSetTheirCodesAndWriteNothing) {
    // Prepared but never opened, which gives 103; standard input is open, but for reading, and
    // gives 105.
    TextStream closedStream;
    prepareStream(closedStream, shortText(""));
    const std::pair<TextStream*, std::uint16_t> cases[] = {{&stdinStream, 105}, {&closedStream, 103}};
    for (auto [stream, code] : cases) {
        void (*const operations[])(TextStream&) = {
            [](TextStream& s) { writeText(0, s, shortText("x")); },
            [](TextStream& s) { writeUnsigned(0, s, 5); },
            [](TextStream& s) { endWriteLine(s); },
        };
        for (auto operation : operations) {
            // A code left by the operation before would stop this one early and hide whether it
            // sets the code itself.
            pendingIoResult = 0;
            operation(*stream);
            EXPECT_EQ(pendingIoResult, code);
            EXPECT_EQ(stream->bufferPos, 0);
        }
    }
}

TEST_F(FormattedOutput, APendingCodeStopsTheWholeStatement) {
    resetRuntimeState();
    fake::setFileType(fake::outputHandle, platform::fileTypeChar);
    bindStreams();
    writeText(0, stdoutStream, shortText("waiting"));
    pendingIoResult = 9;
    writeText(0, stdoutStream, shortText("more"));
    writeUnsigned(0, stdoutStream, 12);
    endWriteLine(stdoutStream);  // neither line break nor flush
    EXPECT_EQ(bytesOf(stdoutStream), "waiting");
    // On a console the line end would have flushed the buffer, so an empty list shows that the
    // flush was skipped too.
    EXPECT_TRUE(fake::writeSizes().empty());
    EXPECT_EQ(pendingIoResult, 9);
}

TEST_F(FormattedOutput, ALineReachesAConsoleAtItsEnd) {
    resetRuntimeState();
    fake::setFileType(fake::outputHandle, platform::fileTypeChar);
    bindStreams();
    writeText(0, stdoutStream, shortText("Runtime error "));
    writeUnsigned(0, stdoutStream, 101);
    EXPECT_TRUE(fake::writeSizes().empty());
    endWriteLine(stdoutStream);
    EXPECT_EQ(fake::output(fake::outputHandle), "Runtime error 101\r\n");
    // The pieces leave in a single write: 14 bytes of text, 3 digits and 2 for the line break.
    EXPECT_EQ(fake::writeSizes(), std::vector<std::uint32_t>{19});
}

TEST_F(FormattedOutput, ALineOnAFileWaitsInTheBuffer) {
    writeText(0, stdoutStream, shortText("abc"));
    endWriteLine(stdoutStream);
    EXPECT_EQ(bytesOf(stdoutStream), "abc\r\n");
    EXPECT_TRUE(fake::writeSizes().empty());
}

TEST_F(FormattedOutput, TheLineEndRunsTheFlushHandlerEvenAfterAFailedDrain) {
    resetRuntimeState();
    fake::setFileType(fake::outputHandle, platform::fileTypeChar);
    bindStreams();
    // One byte short of the 256 the buffer holds: the carriage return fills it, and the line feed
    // goes in after the drain.
    std::string nearlyFull(255, 'n');
    writeBytes(stdoutStream, nearlyFull.data(), 255);
    fake::scriptWriteError(platform::errorNoData);
    // The line break does not fit: the drain fails, then the flush handler
    // writes the one byte that went into the emptied buffer.
    endWriteLine(stdoutStream);
    EXPECT_EQ(fake::writeSizes(), (std::vector<std::uint32_t>{256, 1}));
    // The code from the failed drain still stands after the flush handler has run.
    EXPECT_EQ(pendingIoResult, 101);
}
