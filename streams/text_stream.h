// The buffered stream record and the operations on it.
//
// A stream is a plain record that holds its own 256-byte buffer; what it
// does on refill, drain and statement end is chosen once, when it is bound,
// by filling its handler slots. No operation returns an error: a failure
// stores a code in pendingIoResult, and while that code is nonzero the
// statement-level operations move no bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "streams/short_text.h"

enum class StreamMode : std::int32_t {
    closed = 0xD7B0,
    reading = 0xD7B1,
    writing = 0xD7B2,
    readWrite = 0xD7B3,
    appending = 0xD7B4,
};

enum class LineBreakStyle : std::uint32_t { lf = 0, crlf = 1, cr = 2 };

struct TextStream;
using StreamHandler = void (*)(TextStream&);

// A ShortText of capacity 3: the line end a stream writes.
struct LineBreakText {
    std::uint8_t length;
    std::uint8_t chars[3];
};

struct TextStream {
    platform::Handle handle;
    StreamMode mode;
    std::int32_t bufferSize;
    std::uint32_t spare;
    std::int32_t bufferPos;  // reading: next byte to deliver; writing: bytes waiting
    std::int32_t bufferEnd;  // reading: valid bytes from the last refill
    std::uint8_t* bufferPtr;
    StreamHandler openHandler;
    StreamHandler transferHandler;  // reading: fillFirstBuffer, then fillBuffer; writing: drainBuffer
    StreamHandler flushHandler;     // run at every statement end; may be null
    StreamHandler closeHandler;
    std::uint8_t userArea[32];
    char fileName[256];
    LineBreakText lineBreak;
    std::uint8_t ownBuffer[256];
};

constexpr std::int32_t streamBufferSize = 256;
constexpr platform::Handle noHandle = static_cast<platform::Handle>(-1);
constexpr std::uint8_t ctrlZ = 0x1A;

// Codes of the stream layer.
constexpr std::uint16_t ioWriteFailed = 101;
constexpr std::uint16_t ioNotOpen = 103;
constexpr std::uint16_t ioNotOpenForInput = 104;
constexpr std::uint16_t ioNotOpenForOutput = 105;

// Per-thread state; the system runs one thread, so these are plain globals.
extern std::uint16_t pendingIoResult;
extern std::uint32_t lastOsError;
extern TextStream stdinStream;
extern TextStream stdoutStream;
extern TextStream stderrStream;
extern TextStream diagOutStream;
extern TextStream diagErrStream;

// Process-wide settings and handles.
extern const LineBreakStyle defaultLineBreak;
extern const bool ctrlZEndsInput;
extern platform::Handle stdInputHandle;
extern platform::Handle stdOutputHandle;
extern platform::Handle stdErrorHandle;

// Binding.
void prepareStream(TextStream& stream, const ShortText& name);
void bindStandardStream(TextStream& stream, StreamMode mode, platform::Handle handle);
void initStandardStreams();

// The OS underneath.
bool isCharDevice(platform::Handle handle);
std::int32_t osRead(platform::Handle handle, void* destination, std::int32_t count);
// The same, leaving the count in done.
void osReadInto(platform::Handle handle, void* destination, std::int32_t count, std::int32_t& done);
std::int32_t osWrite(platform::Handle handle, const void* source, std::int32_t count);
void osErrorToIoResult();

// Handlers.
void fillBuffer(TextStream& stream);
void drainBuffer(TextStream& stream);
void releaseHandle(TextStream& stream);
void openByName(TextStream& stream);

// Character input.
bool atEnd(TextStream& stream);
bool checkReadable(TextStream& stream);
void readChar(TextStream& stream, std::uint8_t& destination);
void endRead(TextStream& stream);

// Character output.
void writeChar(std::int32_t width, TextStream& stream, std::uint8_t byte);
void writeBlanks(TextStream& stream, std::int32_t count);
void writeBytes(TextStream& stream, const void* source, std::int32_t count);
void endWrite(TextStream& stream);
void flushStream(TextStream& stream);
// Leaves the code of an output operation other than writeChar on a stream
// that is not writing (streams/refusal_codes.h): 105 on one open for
// reading, 103 on any other.
void refuseOutput(const TextStream& stream);

// Formatted output.
void writeText(std::int32_t width, TextStream& stream, const ShortText& text);
void writeUnsigned(std::int32_t width, TextStream& stream, std::uint32_t value);
void endWriteLine(TextStream& stream);

#if UINTPTR_MAX == 0xFFFFFFFFu
// On the 32-bit target the record keeps its fixed layout, field by field
// and 592 bytes in all.
static_assert(offsetof(TextStream, handle) == 0);
static_assert(offsetof(TextStream, mode) == 4);
static_assert(offsetof(TextStream, bufferSize) == 8);
static_assert(offsetof(TextStream, spare) == 12);
static_assert(offsetof(TextStream, bufferPos) == 16);
static_assert(offsetof(TextStream, bufferEnd) == 20);
static_assert(offsetof(TextStream, bufferPtr) == 24);
static_assert(offsetof(TextStream, openHandler) == 28);
static_assert(offsetof(TextStream, transferHandler) == 32);
static_assert(offsetof(TextStream, flushHandler) == 36);
static_assert(offsetof(TextStream, closeHandler) == 40);
static_assert(offsetof(TextStream, userArea) == 44);
static_assert(offsetof(TextStream, fileName) == 76);
static_assert(offsetof(TextStream, lineBreak) == 332);
static_assert(offsetof(TextStream, ownBuffer) == 336);
static_assert(sizeof(TextStream) == 592);
#endif
