// Texts and numbers in fields of a given width, and line ends.
#include "streams/text_stream.h"

void writeText(std::int32_t width, TextStream& stream, const ShortText& text) {
    if (pendingIoResult != 0) return;
    if (stream.mode != StreamMode::writing) {
        refuseOutput(stream);
        return;
    }
    if (width > static_cast<std::int32_t>(text.length)) writeBlanks(stream, width - text.length);
    writeBytes(stream, text.chars, text.length);
}

void writeUnsigned(std::int32_t width, TextStream& stream, std::uint32_t value) {
    if (pendingIoResult != 0) return;
    ShortText digits = toDecimal(value, 255);
    writeText(width, stream, digits);
}

void endWriteLine(TextStream& stream) {
    if (pendingIoResult != 0) return;
    if (stream.mode != StreamMode::writing) {
        refuseOutput(stream);
        return;
    }
    writeBytes(stream, stream.lineBreak.chars, stream.lineBreak.length);
    // The statement ends even if appending the line break failed.
    if (stream.flushHandler != nullptr) stream.flushHandler(stream);
}
