// The stream layer's only contact with the OS: reads, writes, the device
// test, and the translation of OS errors into I/O result codes.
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

std::int32_t osRead(platform::Handle handle, void* destination, std::int32_t count) {
    platform::Dword done = 0;
    if (!platform::ReadFile(handle, destination, static_cast<platform::Dword>(count), &done)) {
        lastOsError = platform::GetLastError();
        if (lastOsError == platform::errorBrokenPipe) {
            // The writer of an input pipe has closed its end: the plain end
            // of the input, not a failure.
            lastOsError = 0;
        } else {
            osErrorToIoResult();
        }
    }
    return static_cast<std::int32_t>(done);
}

std::int32_t osWrite(platform::Handle handle, const void* source, std::int32_t count) {
    platform::Dword done = 0;
    if (!platform::WriteFile(handle, source, static_cast<platform::Dword>(count), &done)) {
        lastOsError = platform::GetLastError();
        osErrorToIoResult();
    }
    return static_cast<std::int32_t>(done);
}

bool isCharDevice(platform::Handle handle) {
    return platform::GetFileType(handle) == platform::fileTypeChar;
}

bool outputOverrunsInput(platform::Handle input, platform::Handle output) {
    platform::FileIdentity in{};
    platform::FileIdentity out{};
    // Standard input first: unless it is a disk file, one call decides.
    if (!platform::GetFileIdentity(input, &in) || !platform::GetFileIdentity(output, &out))
        return false;
    if (in.volume != out.volume || in.index != out.index) return false;
    std::uint64_t readAt = 0;
    std::uint64_t writeAt = 0;
    platform::Bool appending = 0;
    if (!platform::GetFilePosition(input, &readAt, nullptr) ||
        !platform::GetFilePosition(output, &writeAt, &appending))
        return false;
    if (appending || writeAt > readAt) return true;
    // Writing behind the reads (in place, from the same position) only
    // rewrites bytes already read; but one position that both move puts
    // every write where the next read would start. The report would then
    // overwrite the input's first bytes: the position goes to the end,
    // where reading the whole input would have left it.
    if (writeAt < readAt || !platform::SharesFilePosition(input, output)) return false;
    platform::MoveFilePositionToEnd(output);
    return true;
}
