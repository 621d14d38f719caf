// Runs a program of this project as a user's shell would, with standard
// input and output wired to files, pipes, terminals or nothing at all.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace harness {

enum class Input {
    pipe,       // fed from `input`, in `pieces` if given, then closed
    file,       // `input` written to a file first
    closed,     // descriptor 0 not open
    devNull,
    directory,  // a directory opened for reading
    terminal,   // a pty: `input` is typed, then the terminal hangs up
};

enum class Output {
    pipe,        // read to the end by the harness
    file,        // a regular file, read back after the run
    devFull,     // every write fails with ENOSPC
    brokenPipe,  // a pipe whose reader has already gone
    closed,      // descriptor 1 not open
    terminal,    // a pty in raw mode, read by the harness
};

struct Setup {
    std::vector<std::string> args;  // program path first
    Input in = Input::pipe;
    std::string input;
    std::vector<std::size_t> pieces;  // sizes of the writes into an input pipe
    int pieceDelayMicroseconds = 0;
    Output out = Output::pipe;
    long fileSizeLimit = -1;  // RLIMIT_FSIZE for the child, in bytes
    bool nonBlocking = false;  // leave the child's pipes non-blocking
    bool stderrToOutput = false;
    std::vector<std::string> wrapper;  // e.g. strace and its options, before args
};

struct Result {
    int exitStatus = -1;  // the exit status, or -1 when killed by a signal
    int signal = 0;       // the signal that ended it, if any
    std::string output;   // what reached standard output
};

Result run(const Setup& setup);

// A scratch directory of its own for each test process.
std::string scratchPath(const std::string& name);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// The system calls of a run made under strace, as "read(0, 256) = 44".
std::vector<std::string> tracedCalls(const std::string& traceFile, const std::vector<int>& fds);

}  // namespace harness
