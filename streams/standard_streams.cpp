// The five standard streams and their binding to the process's handles.
//
// The records are zero at load and need no constructor: start-up binds them
// by filling in their fields.
#include <cstring>

#include "streams/text_stream.h"

TextStream stdinStream;
TextStream stdoutStream;
TextStream stderrStream;
TextStream diagOutStream;
TextStream diagErrStream;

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
