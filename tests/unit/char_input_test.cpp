// Reading: refills, the Ctrl-Z rule, pending codes and wrong modes.
#include "tests/unit/stream_fixture.h"

// Drives the standard input stream over a scripted fake of the OS. A test queues the pieces or
// errors that the reads will deliver, calls readAll, atEnd, readChar, checkReadable or endRead,
// and compares the bytes, the recorded read calls, the buffer indices and pendingIoResult. The
// streams must be bound before they are used, so SetUp does it after the fixture's own set-up.
// Table-driven tests over the bound stream call SetUp again for each case, because their call
// counts and positions hold only from a fresh start.
class CharInput : public StreamTest {
protected:
    void SetUp() override {
        StreamTest::SetUp();
        bindStreams();
    }
};

TEST_F(CharInput, EachRefillIsOneReadOfTheBufferSize) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::string delivered;
        std::vector<std::uint32_t> reads;  // sizes delivered, in order
    };
    const std::string full(256, 'a'), more(44, 'b');
    // The closing 0 in each list is the read that finds the end of the input. A piece longer than
    // the buffer is spread over reads (300 gives 256, then 44), while short pieces are not joined
    // into one.
    const Case cases[] = {
        {"empty", {}, "", {0}},
        {"short pieces", {"ab", "c", "def"}, "abcdef", {2, 1, 3, 0}},
        {"one full buffer", {full}, full, {256, 0}},
        {"300 bytes", {full + more}, full + more, {256, 44, 0}},
        {"512 bytes", {full + full}, full + full, {256, 256, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const std::string& piece : c.pieces) fake::scriptRead(piece);
        EXPECT_EQ(readAll(), c.delivered) << c.name;
        std::vector<std::uint32_t> delivered;
        for (const fake::Call& call : fake::callsOf(fake::CallKind::readFile)) {
            // The size is what the read asked for and done is what it got, so even the read that
            // brings 44 bytes has a size of 256.
            EXPECT_EQ(call.size, 256u) << c.name;
            EXPECT_EQ(call.handle, fake::inputHandle) << c.name;
            delivered.push_back(call.done);
        }
        EXPECT_EQ(delivered, c.reads) << c.name;
        EXPECT_EQ(pendingIoResult, 0) << c.name;
    }
}

TEST_F(CharInput, CtrlZEndsTheInputUnreadAndNothingAfterItIsRead) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::string delivered;
        std::size_t reads;
    };
    // The literals are split after \x1A because a hex escape takes in every hex digit that follows
    // it, and "a" and "c" are such digits; "xyz" needs no split.
    const Case cases[] = {
        {"first byte", {"\x1A" "after"}, "", 1},
        {"middle of buffer", {"ab\x1A" "cd", "more"}, "ab", 1},
        {"first of a later refill", {"ab", "\x1Axyz"}, "ab", 2},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const std::string& piece : c.pieces) fake::scriptRead(piece);
        EXPECT_EQ(readAll(), c.delivered) << c.name;
        EXPECT_TRUE(atEnd(stdinStream)) << c.name;  // again, with no further read
        EXPECT_EQ(fake::readSizes().size(), c.reads) << c.name;
        // The Ctrl-Z remains the next unread byte, which lets the repeated atEnd answer from the
        // buffer.
        EXPECT_EQ(stdinStream.bufferPtr[stdinStream.bufferPos], 0x1A) << c.name;
    }
}

// What a refill brought after the Ctrl-Z is given back where the input
// has a position (a disk file): the position moved back to just past the
// Ctrl-Z, once, and those bytes out of the buffer. A pipe keeps them read.
TEST_F(CharInput, WhatFollowsTheCtrlZIsGivenBackToAFile) {
    struct Case {
        const char* name;
        bool disk;
        std::vector<std::string> pieces;
        std::uint64_t positionAfterReads;  // where the reads left the file
        std::vector<std::uint32_t> movedBack;
        std::uint64_t position;
    };
    // In the first case five bytes were read and two lie past the Ctrl-Z, so the position goes
    // from 5 to 5 - 2 = 3. In the second, 2 + 4 bytes were read and three go back: 6 - 3 = 3. The
    // pipe's last three values are not compared.
    const Case cases[] = {
        {"a file, the Ctrl-Z in the middle", true, {"ab\x1A" "cd"}, 5, {2}, 3},
        {"a file, the Ctrl-Z first of a later refill", true, {"ab", "\x1Axyz"}, 6, {3}, 3},
        {"a file, the Ctrl-Z its last byte", true, {"ab\x1A"}, 3, {}, 3},
        {"a pipe", false, {"ab\x1A" "cd"}, 0, {2}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.disk) fake::setDiskFile(fake::inputHandle, {7, 42}, c.positionAfterReads);
        bindStreams();
        stdinStream.transferHandler = fillBuffer;  // past the guard
        for (const std::string& piece : c.pieces) fake::scriptRead(piece);
        readAll();
        EXPECT_TRUE(atEnd(stdinStream)) << c.name;  // again: nothing more to give back
        std::vector<std::uint32_t> moves;
        // Counts a move only if it went its whole distance, so an attempt that fails on a pipe
        // does not count. A move of 0 bytes would count, and would fail the case where the Ctrl-Z
        // is the last byte.
        for (const fake::Call& call : fake::callsOf(fake::CallKind::moveFilePositionBack))
            if (call.done == call.size) moves.push_back(call.size);
        EXPECT_EQ(moves, c.disk ? c.movedBack : std::vector<std::uint32_t>{}) << c.name;
        if (c.disk) EXPECT_EQ(fake::filePosition(fake::inputHandle), c.position) << c.name;
        EXPECT_EQ(stdinStream.bufferPtr[stdinStream.bufferPos], 0x1A) << c.name;
        // Bytes given back to the file must not stay in the buffer too, or they could be delivered
        // twice.
        if (c.disk) EXPECT_EQ(stdinStream.bufferEnd, stdinStream.bufferPos + 1) << c.name;
    }
}

TEST_F(CharInput, ReadCharDeliversCtrlZLikeAnyOtherByte) {
    fake::scriptRead("\x1A" "b");
    std::uint8_t byte = 0;
    readChar(stdinStream, byte);
    EXPECT_EQ(byte, 0x1A);
    // readChar steps past the Ctrl-Z, where atEnd leaves it unread.
    EXPECT_EQ(stdinStream.bufferPos, 1);
    readChar(stdinStream, byte);
    EXPECT_EQ(byte, 'b');
}

// Nothing is scripted, so the one read delivers 0 bytes and the 0x1A is made up by readChar. The
// position tells the two apart: it stays 0 here, but is 1 after a Ctrl-Z that was really read.
TEST_F(CharInput, ReadCharAfterAnEmptyRefillYieldsCtrlZInPlace) {
    std::uint8_t byte = 0;
    readChar(stdinStream, byte);
    EXPECT_EQ(byte, 0x1A);
    EXPECT_EQ(stdinStream.bufferPos, 0);
    EXPECT_EQ(stdinStream.bufferEnd, 0);
    EXPECT_EQ(fake::readSizes().size(), 1u);
}

TEST_F(CharInput, AFailedReadEndsTheInputWithItsCodePending) {
    fake::scriptRead("ab");
    fake::scriptReadError(platform::errorInvalidHandle);
    EXPECT_EQ(readAll(), "ab");
    EXPECT_EQ(pendingIoResult, 6);
    // The failed refill leaves the buffer empty, so the "ab" already delivered cannot come out
    // again.
    EXPECT_EQ(stdinStream.bufferPos, 0);
    EXPECT_EQ(stdinStream.bufferEnd, 0);
}

TEST_F(CharInput, ABrokenPipeEndsTheInputWithNoCode) {
    fake::scriptRead("ab");
    fake::scriptReadError(platform::errorBrokenPipe);
    EXPECT_EQ(readAll(), "ab");
    EXPECT_EQ(pendingIoResult, 0);
    // A writer that closes its end of the pipe counts as the end of input, so no trace of the
    // error may remain here either.
    EXPECT_EQ(lastOsError, 0u);
}

TEST_F(CharInput, APendingCodeStopsEveryReadOperation) {
    fake::scriptRead("abc");
    pendingIoResult = 42;
    EXPECT_TRUE(atEnd(stdinStream));
    EXPECT_FALSE(checkReadable(stdinStream));
    // Starting from 99 shows that readChar stores a 0 even when it is stopped, rather than leaving
    // the caller's byte as it was.
    std::uint8_t byte = 99;
    readChar(stdinStream, byte);
    EXPECT_EQ(byte, 0);
    EXPECT_TRUE(fake::readSizes().empty());
    EXPECT_EQ(pendingIoResult, 42);
}

TEST_F(CharInput, WrongModesSetTheirCodes) {
    struct Case {
        StreamMode mode;
        std::uint16_t atEndCode;
        std::uint16_t checkCode;
    };
    // The two checks disagree only on an appending stream: atEnd reports it as 103, checkReadable
    // as 104. readChar gives the same code as checkReadable.
    const Case cases[] = {
        {StreamMode::writing, 104, 104},
        {StreamMode::appending, 103, 104},
        {StreamMode::closed, 103, 103},
        {StreamMode::readWrite, 103, 103},
    };
    for (const Case& c : cases) {
        TextStream stream;
        prepareStream(stream, shortText(""));
        stream.mode = c.mode;
        pendingIoResult = 0;
        EXPECT_TRUE(atEnd(stream));
        EXPECT_EQ(pendingIoResult, c.atEndCode) << int(c.mode);
        // Cleared before each operation, since a code still pending would stop the next one before
        // it could set its own.
        pendingIoResult = 0;
        EXPECT_FALSE(checkReadable(stream));
        EXPECT_EQ(pendingIoResult, c.checkCode) << int(c.mode);
        pendingIoResult = 0;
        std::uint8_t byte = 99;
        readChar(stream, byte);
        EXPECT_EQ(byte, 0);
        EXPECT_EQ(pendingIoResult, c.checkCode) << int(c.mode);
    }
    EXPECT_TRUE(fake::readSizes().empty());
}

TEST_F(CharInput, EndReadRunsOnlyTheFlushHandler) {
    fake::scriptRead("abc");
    EXPECT_FALSE(atEnd(stdinStream));
    endRead(stdinStream);
    // atEnd filled the buffer without consuming a byte, and endRead must neither skip any of "abc"
    // nor read again.
    EXPECT_EQ(stdinStream.bufferPos, 0);
    EXPECT_EQ(fake::readSizes().size(), 1u);
}
