// The guard against standard input and output on one file: before the
// first read, whether the writes could reach what is still to be read.
#include "streams/same_file.h"

namespace {

// What a handle's status tells of the file behind it. Only a query that
// succeeded tells anything: the platform says "no disk file" only where
// it read the handle's status and found no stored bytes, or where no
// handle is open. Any other failure leaves the handle unknown, whatever
// its error.
enum class FileKind { diskFile, noDiskFile, unknown };

FileKind fileKindOf(platform::Handle handle, platform::FileIdentity& identity) {
    if (platform::GetFileIdentity(handle, &identity)) return FileKind::diskFile;
    platform::Dword error = platform::GetLastError();
    if (error == platform::errorInvalidFunction || error == platform::errorInvalidHandle)
        return FileKind::noDiskFile;
    return FileKind::unknown;  // nothing could be told of it
}

// Whether two handles reach one disk file, by the files' identities:
// different, the same, the same index on a volume that could not be read
// (positions decide), or an end of which nothing could be told (then not
// even its positions mean anything: a loop device's count from a place
// in its file that only its identity gives).
enum class Sameness { different, same, unknown, cannotTell };

Sameness compareFiles(platform::Handle first, platform::Handle second, platform::FileIdentity& a,
                      platform::FileIdentity& b) {
    // The first handle alone decides when it is no disk file: one call.
    FileKind firstKind = fileKindOf(first, a);
    if (firstKind == FileKind::noDiskFile) return Sameness::different;
    FileKind secondKind = fileKindOf(second, b);
    if (secondKind == FileKind::noDiskFile) return Sameness::different;
    if (firstKind == FileKind::unknown || secondKind == FileKind::unknown) return Sameness::cannotTell;
    if (a.index != b.index) return Sameness::different;
    bool volumeUnknown = a.volume == platform::unknownVolume || b.volume == platform::unknownVolume;
    if (volumeUnknown) return Sameness::unknown;
    return a.volume == b.volume ? Sameness::same : Sameness::different;
}

}  // namespace

bool mayBeOneFile(platform::Handle first, platform::Handle second) {
    platform::FileIdentity a{};
    platform::FileIdentity b{};
    return compareFiles(first, second, a, b) != Sameness::different;
}

OneFile oneFileOnBothEnds(platform::Handle input, platform::Handle output) {
    platform::FileIdentity in{};
    platform::FileIdentity out{};
    Sameness sameness = compareFiles(input, output, in, out);
    if (sameness == Sameness::different) return OneFile::no;
    if (sameness == Sameness::cannotTell) return OneFile::overrun;
    // The same file, or one that may be. From here on, whatever cannot be
    // read counts as an overrun: the guard converts only where it has
    // shown that every write stays behind every read.
    std::uint64_t readAt = 0;
    std::uint64_t writeAt = 0;
    platform::Bool appending = 0;
    if (!platform::GetFilePosition(input, &readAt, nullptr) ||
        !platform::GetFilePosition(output, &writeAt, &appending))
        return OneFile::overrun;
    if (appending) return OneFile::overrun;
    // Both positions as places in the file (a loop device's count from its
    // offset). Writes that begin where the input's range has ended reach
    // nothing that is still to be read.
    readAt += in.offset;
    writeAt += out.offset;
    if (in.sizeLimit != 0 && in.sizeLimit <= ~std::uint64_t(0) - in.offset &&
        writeAt >= in.offset + in.sizeLimit)
        return OneFile::no;
    if (writeAt > readAt) return OneFile::overrun;
    // Writing behind the reads (in place, from the same position) only
    // rewrites bytes already read; but one position that both move puts
    // every write where the next read would start.
    if (writeAt < readAt) return OneFile::behindTheReads;
    platform::Bool shared = 1;
    if (!platform::SharesFilePosition(input, output, &shared) || shared) return OneFile::overrun;
    return OneFile::behindTheReads;
}
