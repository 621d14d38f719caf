// Preparing records and binding the standard streams at start-up.
#include <cstring>

#include "streams/same_file.h"
#include "tests/unit/stream_fixture.h"

using StandardStreams = StreamTest;

// A block's transfer touches one page of the buffer, never two.
TEST_F(StandardStreams, NoBufferCrossesAPage) {
    const TextStream* streams[] = {&stdinStream, &stdoutStream, &stderrStream, &diagOutStream, &diagErrStream};
    for (const TextStream* stream : streams) {
        const auto first = reinterpret_cast<std::uintptr_t>(stream->ownBuffer);
        // The address of the last byte itself, not the one after it: a 256-byte buffer at offset
        // 3840 ends at 4095, still in the same page, where 4096 would wrongly count as the next.
        const auto last = first + sizeof stream->ownBuffer - 1;
        EXPECT_EQ(first / 4096, last / 4096) << std::hex << first;
    }
}

TEST_F(StandardStreams, PrepareClearsTheRecordAndSetsItsDefaults) {
    TextStream stream;
    // Fills the record with a nonzero pattern first, so that a field expected to be zero or null
    // passes only if prepareStream really writes it.
    std::memset(&stream, 0xAB, sizeof stream);
    prepareStream(stream, shortText("DATA.TXT"));
    EXPECT_EQ(stream.handle, noHandle);
    EXPECT_EQ(stream.mode, StreamMode::closed);
    EXPECT_EQ(stream.bufferSize, 256);
    EXPECT_EQ(stream.spare, 0u);
    EXPECT_EQ(stream.bufferPos, 0);
    EXPECT_EQ(stream.bufferEnd, 0);
    EXPECT_EQ(stream.bufferPtr, stream.ownBuffer);
    // Preparing sets just the handler for opening; transfer, flush and close stay null until the
    // stream is opened or bound.
    EXPECT_NE(stream.openHandler, nullptr);
    EXPECT_EQ(stream.transferHandler, nullptr);
    EXPECT_EQ(stream.flushHandler, nullptr);
    EXPECT_EQ(stream.closeHandler, nullptr);
    for (std::uint8_t byte : stream.userArea) EXPECT_EQ(byte, 0);
    EXPECT_STREQ(stream.fileName, "DATA.TXT");
    // The default line break is the pair carriage return and line feed, held as a counted text.
    EXPECT_EQ(stream.lineBreak.length, 2);
    EXPECT_EQ(stream.lineBreak.chars[0], 0x0D);
    EXPECT_EQ(stream.lineBreak.chars[1], 0x0A);
}

TEST_F(StandardStreams, BindingFetchesHandlesThenTestsEachWritingHandleOnce) {
    // Set before binding, because binding asks for the type and picks the flush handler by it.
    fake::setFileType(fake::outputHandle, platform::fileTypeChar);
    bindStreams();
    std::vector<std::pair<fake::CallKind, platform::Handle>> seen;
    for (const fake::Call& call : fake::calls()) seen.push_back({call.kind, call.handle});
    using K = fake::CallKind;
    // For getStdHandle the recorded handle is the id asked for. Output and error each appear twice
    // under getFileType because the diagnostic streams share those handles and are tested on their
    // own; the input is not tested at all.
    const std::vector<std::pair<fake::CallKind, platform::Handle>> expected = {
        {K::getStdHandle, platform::stdInputId},  {K::getStdHandle, platform::stdOutputId},
        {K::getStdHandle, platform::stdErrorId},  {K::getFileType, fake::outputHandle},
        {K::getFileType, fake::errorHandle},      {K::getFileType, fake::outputHandle},
        {K::getFileType, fake::errorHandle},
    };
    EXPECT_EQ(seen, expected);

    struct Expected {
        TextStream* stream;
        StreamMode mode;
        platform::Handle handle;
        StreamHandler transfer;
        StreamHandler flush;
    };
    // Only the output handle is a console here, so the two streams on it drain at the end of each
    // statement and the two on the error handle have no flush handler. Input starts with
    // fillFirstBuffer, which puts fillBuffer in its place at the first refill.
    const Expected streams[] = {
        {&stdinStream, StreamMode::reading, fake::inputHandle, fillFirstBuffer, nullptr},
        {&stdoutStream, StreamMode::writing, fake::outputHandle, drainBuffer, drainBuffer},
        {&stderrStream, StreamMode::writing, fake::errorHandle, drainBuffer, nullptr},
        {&diagOutStream, StreamMode::writing, fake::outputHandle, drainBuffer, drainBuffer},
        {&diagErrStream, StreamMode::writing, fake::errorHandle, drainBuffer, nullptr},
    };
    for (const Expected& e : streams) {
        EXPECT_EQ(e.stream->mode, e.mode);
        EXPECT_EQ(e.stream->handle, e.handle);
        EXPECT_EQ(e.stream->transferHandler, e.transfer);
        EXPECT_EQ(e.stream->flushHandler, e.flush);
        EXPECT_EQ(e.stream->closeHandler, releaseHandle);
        EXPECT_EQ(e.stream->bufferPtr, e.stream->ownBuffer);
        EXPECT_EQ(e.stream->fileName[0], '\0');
    }
}

TEST_F(StandardStreams, AMissingHandleIsKeptAsGiven) {
    // Binding neither fails nor substitutes another handle: the missing one lands both in the
    // record and in stdInputHandle.
    fake::setStdHandle(platform::stdInputId, noHandle);
    bindStreams();
    EXPECT_EQ(stdinStream.handle, noHandle);
    EXPECT_EQ(stdInputHandle, noHandle);
}

TEST_F(StandardStreams, ReleaseClosesAllButConsoles) {
    fake::setFileType(fake::outputHandle, platform::fileTypeChar);
    bindStreams();
    releaseHandle(stdoutStream);
    releaseHandle(stderrStream);
    auto closed = fake::callsOf(fake::CallKind::closeHandle);
    // Stops the test here on a wrong count, since the next line reads the first element.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].handle, fake::errorHandle);
    // The console's record loses its handle too, although no close call was made for it.
    EXPECT_EQ(stdoutStream.handle, noHandle);
    EXPECT_EQ(stderrStream.handle, noHandle);
}
