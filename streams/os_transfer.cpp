// The stream layer's contact with the OS: reads, writes, the device test,
// and the translation of OS errors into I/O result codes. (The queries of
// the guard against one file on both ends are in same_file.cpp.)
#include "streams/text_stream.h"

void osErrorToIoResult() {
    std::int32_t e = static_cast<std::int32_t>(lastOsError);
    std::uint16_t result;
    if (e >= 19 && e <= 31) {
        result = static_cast<std::uint16_t>(e + 131);  // device and media errors
    } else if (e == 32 || e == 145 || e == 183) {
        result = 5;  // sharing violation, directory not empty, file exists
    } else {
        result = static_cast<std::uint16_t>(e);
    }
    lastOsError = 0;
    pendingIoResult = result;
}

// What a failed call leaves, out of line: one call that needs nothing
// after it, so that the transfers that succeed pay for no saved register.
__attribute__((noinline)) void readFailed() {
    lastOsError = platform::GetLastError();
    if (lastOsError == platform::errorBrokenPipe) {
        // The writer of an input pipe has closed its end: the plain end
        // of the input, not a failure.
        lastOsError = 0;
    } else {
        osErrorToIoResult();
    }
}

__attribute__((noinline)) void writeFailed() {
    lastOsError = platform::GetLastError();
    osErrorToIoResult();
}

void osReadInto(platform::Handle handle, void* destination, std::int32_t count, std::int32_t& done) {
    // The count goes where the caller keeps it (a stream's own field), so
    // that nothing is left to do after the call but to note a failure.
    if (!platform::ReadFile(handle, destination, static_cast<platform::Dword>(count),
                            reinterpret_cast<platform::Dword*>(&done)))
        readFailed();
}

std::int32_t osRead(platform::Handle handle, void* destination, std::int32_t count) {
    std::int32_t done = 0;
    osReadInto(handle, destination, count, done);
    return done;
}

std::int32_t osWrite(platform::Handle handle, const void* source, std::int32_t count) {
    platform::Dword done = 0;
    if (!platform::WriteFile(handle, source, static_cast<platform::Dword>(count), &done)) writeFailed();
    return static_cast<std::int32_t>(done);
}

bool isCharDevice(platform::Handle handle) {
    return platform::GetFileType(handle) == platform::fileTypeChar;
}
