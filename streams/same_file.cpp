// The guard against standard input and output on one file: before the
// first read, whether the writes could reach what is still to be read.
#include "streams/same_file.h"

namespace {

// What a handle's status tells of the file behind it.
enum class FileKind { diskFile, noDiskFile, unknown };

FileKind fileKindOf(platform::Handle handle, platform::FileIdentity& identity) {
    if (platform::GetFileIdentity(handle, &identity)) return FileKind::diskFile;
    platform::Dword error = platform::GetLastError();
    if (error == platform::errorInvalidFunction || error == platform::errorInvalidHandle)
        return FileKind::noDiskFile;
    return FileKind::unknown;  // the status call itself was refused
}

// Whether two handles reach one disk file, by the files' identities.
enum class Sameness { different, same, unknown };

Sameness compareFiles(platform::Handle first, platform::Handle second) {
    platform::FileIdentity a{};
    platform::FileIdentity b{};
    // The first handle alone decides when it is no disk file: one call.
    FileKind firstKind = fileKindOf(first, a);
    if (firstKind == FileKind::noDiskFile) return Sameness::different;
    FileKind secondKind = fileKindOf(second, b);
    if (secondKind == FileKind::noDiskFile) return Sameness::different;
    if (firstKind == FileKind::unknown || secondKind == FileKind::unknown) return Sameness::unknown;
    if (a.index != b.index) return Sameness::different;
    bool volumeUnknown = a.volume == platform::unknownVolume || b.volume == platform::unknownVolume;
    if (volumeUnknown) return Sameness::unknown;
    return a.volume == b.volume ? Sameness::same : Sameness::different;
}

}  // namespace

bool mayBeOneFile(platform::Handle first, platform::Handle second) {
    return compareFiles(first, second) != Sameness::different;
}

OneFile oneFileOnBothEnds(platform::Handle input, platform::Handle output) {
    Sameness sameness = compareFiles(input, output);
    if (sameness == Sameness::different) return OneFile::no;
    // The same file, or two whose status could not be read. From here on,
    // whatever cannot be read counts as an overrun: the guard converts
    // only where it has shown that every write stays behind every read.
    std::uint64_t readAt = 0;
    std::uint64_t writeAt = 0;
    platform::Bool appending = 0;
    if (!platform::GetFilePosition(input, &readAt, nullptr) ||
        !platform::GetFilePosition(output, &writeAt, &appending)) {
        // Unless one end has no position at all: a pipe or a terminal,
        // which the refused status call could not tell, and which is no
        // file that the other end could be.
        if (sameness == Sameness::same || platform::GetLastError() != platform::errorInvalidFunction)
            return OneFile::overrun;
        return OneFile::no;
    }
    if (appending || writeAt > readAt) return OneFile::overrun;
    // Writing behind the reads (in place, from the same position) only
    // rewrites bytes already read; but one position that both move puts
    // every write where the next read would start.
    if (writeAt < readAt) return OneFile::behindTheReads;
    platform::Bool shared = 1;
    if (!platform::SharesFilePosition(input, output, &shared) || shared) return OneFile::overrun;
    return OneFile::behindTheReads;
}
