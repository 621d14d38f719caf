// Runs a program of this project as a user's shell would, with standard
// input and output wired to files, pipes, terminals or nothing at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace harness {

enum class Input {
    pipe,       // fed from `input`, in `pieces` if given, then closed
    file,       // `input` written to a file first
    closed,     // descriptor 0 not open
    devNull,
    directory,  // a directory opened for reading
    terminal,   // a pty: `input` is typed, then the terminal hangs up
    // A socket of messages: `input` sent in messages of the sizes in
    // `pieces` (0: an empty message), then closed.
    sequencedPackets,
    datagrams,
};

enum class Output {
    pipe,        // read to the end by the harness
    file,        // a regular file, read back after the run
    devFull,     // every write fails with ENOSPC
    brokenPipe,  // a pipe whose reader has already gone
    closed,      // descriptor 1 not open
    terminal,    // a pty in raw mode, read by the harness
    // The input file itself (with Input::file), read back after the run:
    // opened for appending (>> f), for writing at its start (1<> f), for
    // writing at its end, or the input's own open, read-write (<> f >&0).
    inputFileAppending,
    inputFileInPlace,
    inputFileAtItsEnd,
    inputFileShared,
    // Written 10 bytes ahead of the reads, through an open of its own
    // (exec 3<> f; dd bs=1 count=10 <&3; ... < f >&3).
    inputFileAhead,
    // Two opens of the file, both read-write, both at its start
    // (0<> f 1<> f).
    inputFileInPlaceBothReadWrite,
};

struct Setup {
    std::vector<std::string> args;  // program path first
    Input in = Input::pipe;
    std::string input;
    std::vector<std::size_t> pieces;  // sizes of the writes into an input pipe
    int pieceDelayMicroseconds = 0;
    // Before each pause, wait until the child has taken the piece, so that
    // the pause surely finds it at an empty pipe, however late it started.
    bool pauseOnceTaken = false;
    Output out = Output::pipe;
    long fileSizeLimit = -1;  // RLIMIT_FSIZE for the child, in bytes
    // With Input::file: this file (a block device, say) is the input as it
    // stands, instead of one written from `input`.
    std::string inputFilePath;
    // With Output::file: this file (a loop device, or the file behind
    // one) is the output as it stands, opened for reading and writing at
    // its start (1<> path), instead of a new file.
    std::string outputFilePath;
    long stackLimit = -1;  // RLIMIT_STACK for the child, in bytes
    bool nonBlocking = false;  // leave the child's pipes non-blocking
    bool stderrToOutput = false;
    bool captureErrors = false;  // standard error into Result::errors
    // System calls that a seccomp filter refuses the program, each with
    // its error number, as a container's profile does.
    std::vector<std::pair<long, int>> refusedCalls;
    long openFilesLimit = -1;  // RLIMIT_NOFILE for the child
    std::vector<std::string> wrapper;  // e.g. strace and its options, before args

    // An input pipe fed with this many bytes of pattern() instead of
    // `input`, for streams too long to hold in memory.
    std::uint64_t patternBytes = 0;
    // An output pipe read this many bytes at a time, with this pause after
    // each read: a slow reader.
    std::size_t outputReadSize = 65536;
    int outputReadDelayMicroseconds = 0;
    // The capacity of an output pipe, if not the system's default: a small
    // one fills at once behind a slow reader.
    std::size_t outputPipeCapacity = 0;
    // An output pipe whose reader goes away after this many bytes.
    long closeOutputAfter = -1;
    // Keep only the length and checksum() of the output, not its bytes.
    bool summarizeOutput = false;
    // Sent to the child one after the other, each after this pause: a job
    // stopped and continued, a window resized, and the like.
    std::vector<int> signalsDuringRun;
    int signalDelayMicroseconds = 0;
    // Blocked in the child's signal mask, which the program inherits.
    std::vector<int> blockedSignals;
    // SIGALRM ends a child that is still running after this many seconds,
    // so that a hang fails the test instead of stopping the suite.
    unsigned timeoutSeconds = 0;
};

struct Result {
    int exitStatus = -1;  // the exit status, or -1 when killed by a signal
    int signal = 0;       // the signal that ended it, if any
    std::string output;   // what reached standard output
    std::string errors;   // what reached standard error, with captureErrors
    // With Input::file: the input's file offset after the run (the open is
    // the child's as well), or -1.
    long long inputOffset = -1;
    std::uint64_t outputBytes = 0;     // with summarizeOutput
    std::uint64_t outputChecksum = 0;  // with summarizeOutput
    // The program's peak memory, sampled at every MiB of output through a
    // pipe; 0 when never sampled.
    long peakResidentKilobytes = 0;
};

// Byte `at` of the pattern stream: pseudo-random, repeating only after a
// prime number of bytes (patternPeriod) so that it never lines up with the
// buffers, and free of Ctrl-Z.
constexpr std::size_t patternPeriod = 65521;
std::uint8_t pattern(std::uint64_t at);
// The pattern's bytes from at on, size of them (at most patternPeriod: one
// period): pattern(at) for each, with one division for the whole run
// instead of one a byte, which a 32-bit processor under an emulator pays
// dearly for over gibibytes.
void patternRun(std::uint64_t at, char* out, std::size_t size);
// A checksum of a stream fed piece by piece, in pieces of any size: FNV's
// multiply over 64-bit words (each step a bijection of the state, so one
// word that differs always shows), a word at a time rather than a byte,
// since under an emulator the test's own checksum of gibibytes costs more
// than the filter it checks. The words are taken in the processor's own
// order: two checksums compare only within one process.
struct Checksum {
    void add(const char* data, std::size_t size);
    std::uint64_t value() const;

    std::uint64_t state = 0xcbf29ce484222325ull;
    unsigned char partial[8] = {};  // the bytes short of a whole word, so far
    unsigned partialBytes = 0;
};

Result run(const Setup& setup);

// The emulator that runs this build's programs (qemu-user, for a program
// of another processor), empty when they run natively. run() puts it
// before the program; what cannot look through it (strace, valgrind, the
// program's own memory figures) is skipped under it.
const std::vector<std::string>& emulator();
inline bool underEmulator() { return !emulator().empty(); }
// The addr2line of this build's target.
const char* addr2line();

// A scratch directory of its own for each test process.
std::string scratchPath(const std::string& name);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// The system calls of a run made under strace, as "read(0, 256) = 44".
std::vector<std::string> tracedCalls(const std::string& traceFile, const std::vector<int>& fds);
// Every call of such a run that names a standard descriptor first, as
// "fstat(1)", in one name for each call whatever the processor calls it
// (fstat for newfstatat, statx, fstat64; lseek for _llseek; fcntl for
// fcntl64).
std::vector<std::string> callsOnStandardDescriptors(const std::string& traceFile);

}  // namespace harness
