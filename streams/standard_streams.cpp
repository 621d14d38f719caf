// The five standard streams and their binding to the process's handles.
//
// The records are zero at load and need no constructor: start-up binds them
// by filling in their fields.
#include <cstddef>
#include <cstring>

#include "streams/same_file.h"
#include "streams/text_stream.h"

// Each record is placed at a multiple of a power of two that holds it up
// to the end of its buffer, so that no buffer crosses a page: a transfer
// of a block then touches one page, not two. The record's layout stays
// as it is; only where each one starts is chosen.
constexpr std::size_t streamPlacement = 1024;
static_assert(offsetof(TextStream, ownBuffer) + sizeof(TextStream::ownBuffer) <= streamPlacement);
static_assert(4096 % streamPlacement == 0, "a page must be a whole number of places");

alignas(streamPlacement) TextStream stdinStream;
alignas(streamPlacement) TextStream stdoutStream;
alignas(streamPlacement) TextStream stderrStream;
alignas(streamPlacement) TextStream diagOutStream;
alignas(streamPlacement) TextStream diagErrStream;

platform::Handle stdInputHandle;
platform::Handle stdOutputHandle;
platform::Handle stdErrorHandle;

namespace {

constexpr ShortText crlfText = shortText("\r\n");
constexpr ShortText emptyName = shortText("");

}  // namespace

void prepareStream(TextStream& stream, const ShortText& name) {
    std::memset(&stream, 0, sizeof stream);
    stream.handle = noHandle;
    stream.mode = StreamMode::closed;
    stream.bufferSize = streamBufferSize;
    stream.bufferPtr = stream.ownBuffer;
    stream.openHandler = openByName;
    switch (defaultLineBreak) {
    case LineBreakStyle::lf:
        stream.lineBreak.length = 1;
        stream.lineBreak.chars[0] = 0x0A;
        break;
    case LineBreakStyle::crlf: {
        std::uint8_t length = crlfText.length > 3 ? 3 : crlfText.length;
        stream.lineBreak.length = length;
        std::memcpy(stream.lineBreak.chars, crlfText.chars, length);
        break;
    }
    case LineBreakStyle::cr:
        stream.lineBreak.length = 1;
        stream.lineBreak.chars[0] = 0x0D;
        break;
    }
    std::memcpy(stream.fileName, name.chars, name.length);
}

void bindStandardStream(TextStream& stream, StreamMode mode, platform::Handle handle) {
    prepareStream(stream, emptyName);
    stream.handle = handle;
    stream.mode = mode;
    stream.closeHandler = releaseHandle;
    if (mode == StreamMode::reading) {
        stream.transferHandler = fillFirstBuffer;
    } else {
        stream.transferHandler = drainBuffer;
        // Decided once: a console gets every statement at once, anything
        // else in blocks of the buffer's size.
        if (isCharDevice(handle)) stream.flushHandler = drainBuffer;
    }
}

void initStandardStreams() {
    stdInputHandle = platform::GetStdHandle(platform::stdInputId);
    stdOutputHandle = platform::GetStdHandle(platform::stdOutputId);
    stdErrorHandle = platform::GetStdHandle(platform::stdErrorId);
    bindStandardStream(stdinStream, StreamMode::reading, stdInputHandle);
    bindStandardStream(stdoutStream, StreamMode::writing, stdOutputHandle);
    bindStandardStream(stderrStream, StreamMode::writing, stdErrorHandle);
    bindStandardStream(diagOutStream, StreamMode::writing, stdOutputHandle);
    bindStandardStream(diagErrStream, StreamMode::writing, stdErrorHandle);
}
