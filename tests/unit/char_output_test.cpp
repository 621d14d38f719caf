// Writing: the buffer edge, drains, statement ends, flushes and failures.
#include "tests/unit/stream_fixture.h"

// Drives the standard output stream over the fake OS, which records each write and can be told to
// refuse one or cut it short. Bytes gather in a 256-byte buffer that goes out when a further byte
// needs room, when flushStream is called or, on a console, when endWrite ends the statement. The
// tests compare the sizes of the writes, the bytes still buffered and pendingIoResult, through
// which failures are reported. SetUp binds the streams first, and writeChars fills the buffer to a
// chosen level.
class CharOutput : public StreamTest {
protected:
    void SetUp() override {
        StreamTest::SetUp();
        bindStreams();
    }
    void writeChars(int count, char byte = 'x') {
        for (int i = 0; i < count; ++i) writeChar(0, stdoutStream, std::uint8_t(byte));
    }
};

TEST_F(CharOutput, AFullBufferIsWrittenOnlyWhenTheNextByteArrives) {
    writeChars(256);
    EXPECT_TRUE(fake::writeSizes().empty());
    // A position equal to the buffer size is a valid state: full, but not yet drained.
    EXPECT_EQ(stdoutStream.bufferPos, 256);
    writeChar(0, stdoutStream, 'y');
    EXPECT_EQ(fake::writeSizes(), std::vector<std::uint32_t>{256});
    EXPECT_EQ(bytesOf(stdoutStream), "y");
    flushStream(stdoutStream);
    EXPECT_EQ(fake::writeSizes(), (std::vector<std::uint32_t>{256, 1}));
    EXPECT_EQ(fake::output(fake::outputHandle), std::string(256, 'x') + "y");
}

TEST_F(CharOutput, RunsAtTheBufferEdge) {
    struct Case {
        const char* name;
        int before;  // bytes already buffered
        int count;
        bool blanks;
        std::vector<std::uint32_t> writes;
        int left;
    };
    // Each row follows from before + count. With 10 + 600 = 610 bytes, two full buffers go out
    // (512) and 98 stay; the first write carries the 10 old bytes and 246 of the run. An exact 256
    // causes no write, 257 causes one and leaves 1.
    const Case cases[] = {
        {"bytes fill an empty buffer exactly", 0, 256, false, {}, 256},
        {"bytes one past an empty buffer", 0, 257, false, {256}, 1},
        {"bytes fill the free room exactly", 100, 156, false, {}, 256},
        {"bytes over several buffers", 10, 600, false, {256, 256}, 98},
        {"blanks fill an empty buffer exactly", 0, 256, true, {}, 256},
        {"blanks one past the free room", 200, 57, true, {256}, 1},
        {"blanks into a partly filled buffer", 100, 50, true, {}, 150},
        {"blanks over several buffers", 10, 600, true, {256, 256}, 98},
        {"nothing", 5, 0, false, {}, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        writeChars(c.before, 'p');
        std::string run(std::size_t(c.count), 'r');
        if (c.blanks)
            writeBlanks(stdoutStream, c.count);
        else
            writeBytes(stdoutStream, run.data(), c.count);
        // Compared before the flush below, so that only the drains forced by the run itself are
        // counted.
        EXPECT_EQ(fake::writeSizes(), c.writes) << c.name;
        EXPECT_EQ(stdoutStream.bufferPos, c.left) << c.name;
        flushStream(stdoutStream);
        std::string expected = std::string(std::size_t(c.before), 'p') +
                               (c.blanks ? std::string(std::size_t(c.count), ' ') : run);
        EXPECT_EQ(fake::output(fake::outputHandle), expected) << c.name;
    }
}

TEST_F(CharOutput, FieldWidthsPutBlanksBeforeTheByte) {
    // The width includes the byte itself, so 3 gives two blanks. A width of 1 or less, negative
    // ones included, adds none and never cuts the byte off.
    const std::pair<int, const char*> cases[] = {{3, "  z"}, {2, " z"}, {1, "z"}, {0, "z"}, {-5, "z"}};
    for (auto [width, expected] : cases) {
        SetUp();
        writeChar(width, stdoutStream, 'z');
        EXPECT_EQ(bytesOf(stdoutStream), expected) << width;
    }
}

TEST_F(CharOutput, AConsoleGetsEveryStatementAtItsEnd) {
    SetUp();
    // The streams were already bound by SetUp. The state is reset and they are bound again after
    // the type is changed, so that the binding under test meets a console.
    resetRuntimeState();
    fake::setFileType(fake::outputHandle, platform::fileTypeChar);
    bindStreams();
    writeChar(0, stdoutStream, 'a');
    writeChar(0, stdoutStream, 'b');
    EXPECT_TRUE(fake::writeSizes().empty());
    endWrite(stdoutStream);
    endWrite(stdoutStream);  // nothing left: no empty write
    EXPECT_EQ(fake::writeSizes(), std::vector<std::uint32_t>{2});
    EXPECT_EQ(fake::output(fake::outputHandle), "ab");
}

TEST_F(CharOutput, EndWriteOnAFileOrPipeWritesNothing) {
    writeChars(3);
    // The three bytes stay buffered; only on a console does the end of a statement send them out.
    endWrite(stdoutStream);
    EXPECT_TRUE(fake::writeSizes().empty());
}

TEST_F(CharOutput, FailedAndShortWritesBecome101AndDropTheBuffer) {
    struct Case {
        const char* name;
        void (*script)();
    };
    // The short write reports no error but takes 255 of 256 bytes, and that must count as a
    // failure just like a refusal.
    const Case cases[] = {
        {"refused", [] { fake::scriptWriteError(platform::errorNoData); }},
        {"failed part way", [] { fake::scriptWriteError(platform::errorDiskFull, 100); }},
        {"short", [] { fake::scriptWriteShort(255); }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.script();
        // The first 256 bytes only fill the buffer; the 257th forces the drain that meets the
        // scripted failure.
        writeChars(257);
        EXPECT_EQ(pendingIoResult, 101) << c.name;
        // The 257th byte is dropped, not kept for a later flush to write
        // where the failed write should have gone.
        EXPECT_EQ(stdoutStream.bufferPos, 0) << c.name;
        // The stream stays open for writing after the failure, so the pending code is what tells
        // of it.
        EXPECT_EQ(stdoutStream.mode, StreamMode::writing) << c.name;
    }
}

TEST_F(CharOutput, APendingCodeStopsWritesAndFlushesButNotStatementEnds) {
    resetRuntimeState();
    fake::setFileType(fake::outputHandle, platform::fileTypeChar);
    bindStreams();
    writeChar(0, stdoutStream, 'a');
    pendingIoResult = 7;
    writeChar(0, stdoutStream, 'b');
    EXPECT_EQ(bytesOf(stdoutStream), "a");
    // flushStream checks for a pending code first and returns with the buffer untouched, whereas
    // endWrite below makes no such check.
    flushStream(stdoutStream);
    EXPECT_TRUE(fake::writeSizes().empty());
    EXPECT_EQ(bytesOf(stdoutStream), "a");  // kept
    endWrite(stdoutStream);                  // the flush handler still runs
    EXPECT_EQ(fake::writeSizes(), std::vector<std::uint32_t>{1});
    // The write that succeeded does not clear the earlier code, so the first failure is still
    // there to be found.
    EXPECT_EQ(pendingIoResult, 7);
}

TEST_F(CharOutput, WrongModesSetTheirCodes) {
    struct Case {
        TextStream* stream;
        StreamMode mode;
        std::uint16_t writeCode;
        std::uint16_t flushCode;
    };
    TextStream other;
    prepareStream(other, shortText(""));
    // Writing gives 103 only for a closed stream and 105 for the other wrong modes. Flushing gives
    // 105 only for a stream that is being read, and 103 for the rest.
    const Case cases[] = {
        {&stdinStream, StreamMode::reading, 105, 105},
        {&other, StreamMode::closed, 103, 103},
        {&other, StreamMode::appending, 105, 103},
        {&other, StreamMode::readWrite, 105, 103},
    };
    for (const Case& c : cases) {
        c.stream->mode = c.mode;
        pendingIoResult = 0;
        writeChar(0, *c.stream, 'q');
        EXPECT_EQ(pendingIoResult, c.writeCode) << int(c.mode);
        // Without this the code left by writeChar would stop the flush, and the check would see
        // the old code.
        pendingIoResult = 0;
        flushStream(*c.stream);
        EXPECT_EQ(pendingIoResult, c.flushCode) << int(c.mode);
    }
    EXPECT_TRUE(fake::writeSizes().empty());
}
