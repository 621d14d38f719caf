// Faults from outside: what a user's machine does to the filter's standard
// handles, and what the user must see then. The plain cases of refused
// writes and failed reads stand in filter_test.cpp; these go further.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sstream>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "tests/e2e/expected_output.h"
#include "tests/e2e/process_harness.h"
#include "tests/e2e/processor_faults.h"

using harness::Input;
using harness::Output;
using expected::patternText;
using expected::translated;

namespace {

harness::Setup setupFor(Input in, const std::string& input, Output out) {
    harness::Setup setup = expected::filterSetup(in, input, out);
    setup.timeoutSeconds = 120;
    return setup;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool traceShowsAgain(const std::string& trace, const std::string& call) {
    std::istringstream lines(fileText(trace));
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(call, 0) == 0 && line.find("EAGAIN") != std::string::npos) return true;
    return false;
}

}  // namespace

// A parent may leave its pipes non-blocking; a read or write that would
// block then fails with EAGAIN instead of waiting. The filter must wait as
// a synchronous handle does, and lose nothing.
TEST(Reliability, StandardHandlesLeftNonBlockingLoseNothing) {
    if (harness::underEmulator()) GTEST_SKIP() << "strace would trace the emulator, not the program";

    struct Case {
        const char* name;
        Input in;
        Output out;
    };
    const Case cases[] = {
        {"pipe to pipe", Input::pipe, Output::pipe},
        {"pipe to file", Input::pipe, Output::file},
        {"file to pipe", Input::file, Output::pipe},
    };
    for (const Case& c : cases) {
        std::string trace = harness::scratchPath(std::string("trace-nonblocking-") + c.name);
        auto setup = setupFor(c.in, patternText(128 * 1024), c.out);
        setup.nonBlocking = true;
        // A first byte, a pause once the filter has taken it, so that its
        // next read surely finds the pipe empty however late it started,
        // then the rest at once; the reader, behind a small pipe, is slow
        // (64 KB/s), so that writes find it full.
        setup.pieces = {1};
        setup.pauseOnceTaken = true;
        setup.pieceDelayMicroseconds = 50000;
        setup.outputPipeCapacity = 4096;
        setup.outputReadSize = 256;
        setup.outputReadDelayMicroseconds = 4000;
        setup.wrapper = {"/usr/bin/strace", "-o", trace, "-e", "trace=read,write"};
        auto result = harness::run(setup);
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, 0) << c.name;
        EXPECT_TRUE(result.output == translated(setup.input)) << c.name;
        // The case did what it is for: the filter met EAGAIN and waited.
        if (c.in == Input::pipe) EXPECT_TRUE(traceShowsAgain(trace, "read(0,")) << c.name;
        if (c.out == Output::pipe) EXPECT_TRUE(traceShowsAgain(trace, "write(1,")) << c.name;
    }
}

// Signals whose default is to stop, continue or be ignored, sent while the
// filter waits in a read or a write: the call goes on and nothing is lost.
TEST(Reliability, AJobStoppedAndContinuedLosesNothing) {
    auto setup = setupFor(Input::pipe, patternText(100 * 1000), Output::pipe);
    setup.pieces.assign(50, 1000);
    setup.pieceDelayMicroseconds = 2000;
    setup.outputPipeCapacity = 4096;
    setup.outputReadSize = 1024;
    setup.outputReadDelayMicroseconds = 500;
    setup.signalsDuringRun = {SIGSTOP, SIGCONT, SIGTSTP, SIGCONT, SIGWINCH, SIGCHLD, SIGURG,
                              SIGSTOP, SIGCONT};
    setup.signalDelayMicroseconds = 5000;
    auto result = harness::run(setup);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(result.output == translated(setup.input));
}

TEST(Reliability, ASlowReaderGetsEveryByte) {
    auto setup = setupFor(Input::file, patternText(300 * 1000), Output::pipe);
    setup.outputReadSize = 1000;
    setup.outputReadDelayMicroseconds = 500;
    auto result = harness::run(setup);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(result.output == translated(setup.input));
}

// However the input is cut into pieces, only a read that delivers nothing
// ends it.
TEST(Reliability, InputInPiecesOfEverySizeFrom1To300) {
    const std::string input = patternText(777);
    const std::string expected = translated(input);
    for (std::size_t piece = 1; piece <= 300; ++piece) {
        auto setup = setupFor(Input::pipe, input, Output::pipe);
        setup.pieces.assign(input.size() / piece + 1, piece);
        setup.pieceDelayMicroseconds = 100;
        auto result = harness::run(setup);
        ASSERT_EQ(result.exitStatus, 0) << "pieces of " << piece;
        ASSERT_TRUE(result.output == expected) << "pieces of " << piece;
    }
}

// A file that stops growing at a block boundary: every block before it
// arrives whole. A block refused during the loop is failure 101, and the
// report cannot follow into a file that takes nothing more. The last block
// of a file or pipe is written by the exit sequence: refused there, it is
// the same failed write, and the program ends with 101, not with success.
TEST(Reliability, AWriteRefusedAtTheFirstAMiddleOrTheLastBlock) {
    struct Case {
        const char* name;
        Output out;
        long sizeLimit;
        std::size_t inputSize;
        std::size_t arrives;
        int status;
    };
    const Case cases[] = {
        {"first block", Output::file, 0, 1000, 0, 101},
        {"second block", Output::file, 256, 1000, 256, 101},
        {"middle block", Output::file, 512, 1000, 512, 101},
        {"last block, at exit", Output::file, 768, 1000, 768, 101},
        {"a closed output, all at exit", Output::closed, -1, 200, 0, 101},
        // A character device takes every byte by itself, in the loop.
        {"a full device, one byte", Output::devFull, -1, 1, 0, 101},
        {"a full device, nothing to write", Output::devFull, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto setup = setupFor(Input::file, patternText(c.inputSize), c.out);
        setup.fileSizeLimit = c.sizeLimit;
        auto result = harness::run(setup);
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        EXPECT_TRUE(result.output == translated(setup.input.substr(0, c.arrives))) << c.name;
    }
}

// A reader that takes some bytes and goes away: the next write fails as a
// write (no SIGPIPE), and what the reader took is the converted input from
// its start.
TEST(Reliability, AReaderThatGoesAwayEndsWith101) {
    const std::string input = patternText(1024 * 1024);
    const std::string expected = translated(input);
    for (long taken : {1L, 256L, 300L, 200000L}) {
        auto setup = setupFor(Input::pipe, input, Output::pipe);
        setup.closeOutputAfter = taken;
        auto result = harness::run(setup);
        EXPECT_EQ(result.signal, 0) << taken;
        EXPECT_EQ(result.exitStatus, 101) << taken;
        EXPECT_EQ(result.output.size(), std::size_t(taken));
        EXPECT_TRUE(result.output == expected.substr(0, std::size_t(taken))) << taken;
    }
}

// Both ends broken at once: the failed read is the failure, and the report
// that cannot be written changes nothing of how the program ends.
TEST(Reliability, BothStandardHandlesBroken) {
    struct Case {
        const char* name;
        Input in;
        Output out;
        int status;
    };
    const Case cases[] = {
        {"both closed", Input::closed, Output::closed, 6},
        {"closed input, full device", Input::closed, Output::devFull, 6},
        {"a directory, reader gone", Input::directory, Output::brokenPipe, 1},
    };
    for (const Case& c : cases) {
        auto result = harness::run(setupFor(c.in, "", c.out));
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        EXPECT_EQ(result.output, "") << c.name;
    }
}

// A terminal that hangs up while the filter waits in a read, with the
// output in a file: the bytes typed before it arrive, then the report.
TEST(Reliability, ATerminalHangingUpLeavesTheTypedBytesAndTheReportInTheFile) {
    const std::string typed = "caf\x82 \x1B[A\r\n";
    auto result = harness::run(setupFor(Input::terminal, typed, Output::file));
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 161);
    ASSERT_GE(result.output.size(), typed.size());
    EXPECT_EQ(result.output.substr(0, typed.size()), translated(typed));
    EXPECT_EQ(result.output.substr(typed.size(), 18), "Runtime error 161 ");
}

// Standard input a socket of messages: each read takes one message. A
// message longer than the 256 bytes asked for is a read failure (234, as a
// Windows message-mode pipe gives): the bytes of the messages before it,
// then the report. An empty message ends the input; what follows it is
// never read.
TEST(Reliability, AMessageSocketLosesNothingSilently) {
    struct Case {
        const char* name;
        std::vector<std::size_t> messages;
        std::size_t converted;  // bytes from the start of the input
        int status;
        bool endsByClosing;
    };
    const Case cases[] = {
        {"three of 1000", {1000, 1000, 1000}, 0, 234},
        {"a long one after two short", {100, 200, 1000, 50}, 300, 234},
        {"one byte too long", {256, 257}, 256, 234},
        {"all fit, the peer closes", {256, 1, 100}, 357, 0, true},
        {"an empty message ends the input", {256, 10, 0, 20}, 266, 0},
    };
    for (Input in : {Input::sequencedPackets, Input::datagrams}) {
        for (const Case& c : cases) {
            // A datagram socket has no end but an empty message.
            if (in == Input::datagrams && c.endsByClosing) continue;
            std::size_t total = 0;
            for (std::size_t size : c.messages) total += size;
            harness::Setup setup = setupFor(in, patternText(total), Output::pipe);
            setup.pieces = c.messages;
            auto result = harness::run(setup);
            std::string name = std::string(c.name) + (in == Input::datagrams ? " (datagrams)" : "");
            EXPECT_EQ(result.exitStatus, c.status) << name;
            std::string converted = translated(setup.input.substr(0, c.converted));
            EXPECT_TRUE(result.output.substr(0, c.converted) == converted) << name;
            std::string rest = result.output.substr(std::min(c.converted, result.output.size()));
            EXPECT_EQ(rest.substr(0, c.status ? 18 : std::string::npos),
                      c.status ? "Runtime error 234 " : "")
                << name;
        }
    }
}

namespace {

// A seccomp filter's refusal of one call, by each name the call has on the
// processors here (lseek is _llseek and fcntl is fcntl64 on 32-bit ones).
const std::vector<long> lseekCalls = {
    SYS_lseek,
#ifdef SYS__llseek
    SYS__llseek,
#endif
};
const std::vector<long> fcntlCalls = {
    SYS_fcntl,
#ifdef SYS_fcntl64
    SYS_fcntl64,
#endif
};
const std::vector<long> statusCalls = {
#ifdef SYS_fstat
    SYS_fstat,
#endif
#ifdef SYS_newfstatat
    SYS_newfstatat,
#endif
#ifdef SYS_fstat64
    SYS_fstat64,
#endif
#ifdef SYS_fstatat64
    SYS_fstatat64,
#endif
    SYS_statx,
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// The dynamic loader opens the C library with the status calls refused
// here, and stops: only a program that starts without it can run so.
const bool startsWithoutLoader = std::string(CP_TEST_LINKAGE) != "libc";

std::vector<std::pair<long, int>> refusing(const std::vector<long>& numbers, int error) {
    std::vector<std::pair<long, int>> refused;
    for (long number : numbers) refused.push_back({number, error});
    return refused;
}

// The status, position and flags calls refused, each kind with its own
// error (0: allowed); the status calls first, as the cases look for them.
std::vector<std::pair<long, int>> refusingMix(int status, int position, int flags) {
    std::vector<std::pair<long, int>> refused;
    const std::pair<const std::vector<long>*, int> kinds[] = {
        {&statusCalls, status}, {&lseekCalls, position}, {&fcntlCalls, flags}};
    for (auto [numbers, error] : kinds)
        if (error != 0)
            for (auto call : refusing(*numbers, error)) refused.push_back(call);
    return refused;
}

}  // namespace

// Standard input and output the same file. Where the writes could reach
// what is still to be read, or where a call that would show otherwise is
// refused (a seccomp filter, as a container's profile), with whatever
// error, nothing is read and the file keeps every byte: the report goes to
// standard error, and the status is 5, whatever the file's size. Where every write stays behind the
// reads (in place), the file is converted, also where kcmp is refused. The
// file-size limit ends a run that would read its own output back.
TEST(Reliability, InputFileIsOutputFile) {
    const std::string long1000 = patternText(1000);
    const std::string withCtrlZ = std::string("caf\x82\x1A", 5) + patternText(300);
    using Refusals = std::vector<std::pair<long, int>>;
    struct Case {
        const char* name;
        Output out;
        std::string input;
        Refusals refused;
        int status;
        std::string file;  // after the run
        bool errorsToOutput = false;
        // Standard error may be the file as well (2>&1, or no file status
        // to tell): the report goes nowhere.
        bool reportNowhere = false;
    };
    const Refusals none;
    const Case cases[] = {
        {"< f >> f", Output::inputFileAppending, long1000, none, 5, long1000},
        {"< f >> f, empty", Output::inputFileAppending, "", none, 5, ""},
        {"< f >> f, 1 byte", Output::inputFileAppending, "\x82", none, 5, "\x82"},
        {"< f >> f, 256 bytes", Output::inputFileAppending, patternText(256), none, 5, patternText(256)},
        {"< f >> f 2>&1", Output::inputFileAppending, long1000, none, 5, long1000, true, true},
        {"< f 1<> f at its end", Output::inputFileAtItsEnd, long1000, none, 5, long1000},
        {"< f written 10 bytes ahead", Output::inputFileAhead, long1000, none, 5, long1000},
        {"<> f >&0", Output::inputFileShared, long1000, none, 5, long1000},
        {"< f 1<> f", Output::inputFileInPlace, long1000, none, 0, translated(long1000)},
        {"0<> f 1<> f", Output::inputFileInPlaceBothReadWrite, long1000, none, 0,
         translated(long1000)},
        // In place, the input ends at the Ctrl-Z and the file keeps its tail.
        {"< f 1<> f, a Ctrl-Z", Output::inputFileInPlace, withCtrlZ, none, 0,
         translated("caf\x82") + withCtrlZ.substr(4)},
        // kcmp refused: the positions show what it would.
        {"0<> f 1<> f, kcmp refused (EPERM)", Output::inputFileInPlaceBothReadWrite, long1000,
         refusing({SYS_kcmp}, EPERM), 0, translated(long1000)},
        {"0<> f 1<> f, kcmp refused (ENOSYS)", Output::inputFileInPlaceBothReadWrite, long1000,
         refusing({SYS_kcmp}, ENOSYS), 0, translated(long1000)},
        {"<> f >&0, kcmp refused", Output::inputFileShared, long1000, refusing({SYS_kcmp}, EPERM), 5,
         long1000},
        // A position or the access mode unknown: refused.
        {"< f >> f, lseek refused", Output::inputFileAppending, long1000, refusing(lseekCalls, EPERM),
         5, long1000},
        {"< f 1<> f, lseek refused", Output::inputFileInPlace, long1000, refusing(lseekCalls, EPERM),
         5, long1000},
        {"< f >> f, fcntl refused", Output::inputFileAppending, long1000, refusing(fcntlCalls, EPERM),
         5, long1000},
        {"< f >> f, fcntl refused (ENOSYS)", Output::inputFileAppending, long1000,
         refusing(fcntlCalls, ENOSYS), 5, long1000},
        {"< f 1<> f, fcntl refused", Output::inputFileInPlace, long1000, refusing(fcntlCalls, EPERM),
         5, long1000},
        {"< f >> f, the file status refused", Output::inputFileAppending, long1000,
         refusing(statusCalls, EPERM), 5, long1000, false, true},
        // Nothing told of either end: refused, also in place, since the
        // positions of an end of unknown kind mean nothing (a loop
        // device's count from its offset).
        {"< f 1<> f, the file status refused", Output::inputFileInPlace, long1000,
         refusing(statusCalls, EPERM), 5, long1000, false, true},
        // A sandbox's "bad descriptor" for a descriptor that is open is a
        // refusal as well, not a closed input.
        {"< f >> f, the file status refused (EBADF)", Output::inputFileAppending, long1000,
         refusing(statusCalls, EBADF), 5, long1000, false, true},
        {"< f 1<> f, the file status refused (EBADF)", Output::inputFileInPlace, long1000,
         refusing(statusCalls, EBADF), 5, long1000, false, true},
        // The errors of a pipe (ESPIPE) and of a directory (EISDIR) from a
        // call that failed tell nothing: no end is taken for a pipe, nor
        // for one without a position, by a refusal's error.
        {"<> f >&0, status, lseek and fcntl refused (ESPIPE)", Output::inputFileShared, long1000,
         refusingMix(ESPIPE, ESPIPE, ESPIPE), 5, long1000, false, true},
        {"<> f >&0, status, lseek and fcntl refused (EISDIR)", Output::inputFileShared, long1000,
         refusingMix(EISDIR, EISDIR, EISDIR), 5, long1000, false, true},
        {"< f >> f, status, lseek and fcntl refused (ESPIPE)", Output::inputFileAppending, long1000,
         refusingMix(ESPIPE, ESPIPE, ESPIPE), 5, long1000, false, true},
        {"< f >> f, status, lseek and fcntl refused (EISDIR)", Output::inputFileAppending, long1000,
         refusingMix(EISDIR, EISDIR, EISDIR), 5, long1000, false, true},
        {"<> f >&0, the status refused (ESPIPE)", Output::inputFileShared, long1000,
         refusingMix(ESPIPE, 0, 0), 5, long1000, false, true},
        {"< f 1<> f, the status refused (EISDIR)", Output::inputFileInPlace, long1000,
         refusingMix(EISDIR, 0, 0), 5, long1000, false, true},
        {"<> f >&0, the status refused (EPERM), lseek (ESPIPE)", Output::inputFileShared, long1000,
         refusingMix(EPERM, ESPIPE, 0), 5, long1000, false, true},
        {"< f >> f, the status refused (EPERM), lseek (ESPIPE)", Output::inputFileAppending, long1000,
         refusingMix(EPERM, ESPIPE, 0), 5, long1000, false, true},
        {"<> f >&0, the status refused (EPERM), fcntl (ESPIPE)", Output::inputFileShared, long1000,
         refusingMix(EPERM, 0, ESPIPE), 5, long1000, false, true},
        {"< f >> f, the status refused (EPERM), fcntl (ESPIPE)", Output::inputFileAppending, long1000,
         refusingMix(EPERM, 0, ESPIPE), 5, long1000, false, true},
        // The status read, lseek's ESPIPE on a file is no "no position".
        {"< f >> f, lseek and fcntl refused (ESPIPE)", Output::inputFileAppending, long1000,
         refusingMix(0, ESPIPE, ESPIPE), 5, long1000},
    };
    for (const Case& c : cases) {
        if (!c.refused.empty() && harness::underEmulator()) continue;  // it would refuse qemu
        const bool statusRefused = !c.refused.empty() && c.refused.front().first == statusCalls.front();
        if (statusRefused && !startsWithoutLoader) continue;
        auto setup = setupFor(Input::file, c.input, c.out);
        setup.refusedCalls = c.refused;
        setup.fileSizeLimit = 1 << 20;  // a run that reads its own output ends
        setup.stderrToOutput = c.errorsToOutput;
        setup.captureErrors = !c.errorsToOutput;
        auto result = harness::run(setup);
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        EXPECT_TRUE(result.output == c.file) << c.name << ": " << result.output.size() << " bytes";
        if (c.errorsToOutput) continue;
        // The report, where it is given, goes to standard error.
        EXPECT_EQ(result.errors.substr(0, 16), c.status && !c.reportNowhere ? "Runtime error 5 " : "")
            << c.name;
    }
}

namespace {

// A file of printable bytes of its own for each test, without a Ctrl-Z.
std::string printable(std::size_t size, unsigned salt) {
    std::string bytes(size, ' ');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char(0x20 + (i * 7 + salt + i / 97) % 95);
    return bytes;
}

bool straceInjects() { return !harness::underEmulator() && access("/usr/bin/strace", X_OK) == 0; }

// How many reads of other descriptors a run makes before its first read of
// standard input (the dynamic loader's, where there is one), from a run
// under strace.
int readsBeforeTheInput(const harness::Setup& like) {
    harness::Setup setup = like;
    std::string trace = harness::scratchPath("reads-before-the-input");
    setup.wrapper = {"/usr/bin/strace", "-o", trace, "-e", "trace=read"};
    harness::run(setup);
    std::ifstream in(trace);
    std::string line;
    int before = 0;
    while (std::getline(in, line) && line.rfind("read(0,", 0) != 0)
        if (line.rfind("read(", 0) == 0) ++before;
    return before;
}

// Whether the read that strace failed, as its trace shows, was the fifth
// read of standard input. Some builds (the sanitizers') read a varying
// number of times before the program's first read of standard input, so
// the count taken by a run before may be off for the next one.
bool injectedTheFifthInputRead(const std::string& trace) {
    std::ifstream in(trace);
    std::string line;
    int inputReads = 0;
    while (std::getline(in, line)) {
        const bool input = line.rfind("read(0,", 0) == 0;
        if (line.find("(INJECTED)") != std::string::npos) return input && inputReads == 4;
        if (input) ++inputReads;
    }
    return false;
}

}  // namespace

// A read that fails in the middle of an in-place conversion: every byte
// before the failing read's offset converted, every byte from it on as it
// was, and the report on standard error (nowhere where that is the file
// too), with the read's code as status. strace makes the fifth read of
// standard input fail (EIO), after 1024 bytes; a run whose trace shows
// that another read failed is made again.
TEST(Reliability, InPlaceAFailedReadLeavesTheRestOfTheFileAsItWas) {
    if (!straceInjects()) GTEST_SKIP() << "needs strace's fault injection, natively (not under an emulator)";
    const std::string file = printable(4000, 1) + std::string("\x82\x85", 2);
    const std::string expected = translated(file.substr(0, 1024)) + file.substr(1024);
    struct Case {
        const char* name;
        Output out;
        bool errorsToOutput;
    };
    const Case cases[] = {
        {"< f 1<> f", Output::inputFileInPlace, false},
        {"0<> f 1<> f", Output::inputFileInPlaceBothReadWrite, false},
        {"< f 1<> f 2>&1", Output::inputFileInPlace, true},
    };
    for (const Case& c : cases) {
        auto setup = setupFor(Input::file, file, c.out);
        setup.fileSizeLimit = 1 << 20;
        setup.stderrToOutput = c.errorsToOutput;
        setup.captureErrors = !c.errorsToOutput;
        const std::string trace = harness::scratchPath("injected-reads");
        harness::Result result;
        bool hit = false;
        for (int attempt = 0; attempt < 10 && !hit; ++attempt) {
            auto injected = setup;
            injected.wrapper = {"/usr/bin/strace", "-o", trace, "-e", "trace=read", "-e",
                                "inject=read:error=EIO:when=" + std::to_string(readsBeforeTheInput(setup) + 5)};
            result = harness::run(injected);
            hit = injectedTheFifthInputRead(trace);
        }
        ASSERT_TRUE(hit) << c.name << ": strace never failed the fifth read of standard input";
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, 161) << c.name;
        EXPECT_TRUE(result.output == expected) << c.name << ": " << result.output.size() << " bytes, "
                                               << (result.output.find("Runtime error") != std::string::npos
                                                       ? "the report in the file"
                                                       : "no report in the file");
        if (!c.errorsToOutput) EXPECT_EQ(result.errors.substr(0, 18), "Runtime error 161 ") << c.name;
    }
}

// After a Ctrl-Z, a file's offset is left just past it: whoever reads on
// gets exactly the bytes after it. Without a Ctrl-Z the input is read to
// its end.
TEST(Reliability, AfterACtrlZTheInputFileIsLeftJustPastIt) {
    const std::string text = printable(2000, 2);
    auto withCtrlZ = [&](std::initializer_list<std::size_t> at) {
        std::string bytes = text;
        for (std::size_t i : at) bytes[i] = 0x1A;
        return bytes;
    };
    struct Case {
        const char* name;
        std::string input;
        std::size_t converted;  // bytes before the Ctrl-Z
        long long offset;
    };
    const Case cases[] = {
        {"a Ctrl-Z at 3", withCtrlZ({3}), 3, 4},
        {"a Ctrl-Z first", withCtrlZ({0}), 0, 1},
        {"the last byte of the first read", withCtrlZ({255}), 255, 256},
        {"the first byte of the second read", withCtrlZ({256}), 256, 257},
        {"two, at 3 and 10", withCtrlZ({3, 10}), 3, 4},
        {"the file's last byte", withCtrlZ({1999}), 1999, 2000},
        {"none", text, 2000, 2000},
    };
    for (const Case& c : cases) {
        for (Output out : {Output::file, Output::pipe}) {
            auto result = harness::run(setupFor(Input::file, c.input, out));
            EXPECT_EQ(result.exitStatus, 0) << c.name;
            EXPECT_TRUE(result.output == translated(c.input.substr(0, c.converted))) << c.name;
            EXPECT_EQ(result.inputOffset, c.offset) << c.name;
        }
    }
}

namespace {

// A loop device over a scratch file (with losetup's options for its
// range), detached again at the end.
struct LoopDevice {
    std::string path;
    std::string why;  // why there is none
    explicit LoopDevice(const std::string& image, const std::string& options = "") {
        if (geteuid() != 0) {
            why = "loop devices need root";
            return;
        }
        std::string command = "losetup -f --show " + options + " " + image + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char line[256] = {};
        bool read = pipe != nullptr && fgets(line, sizeof line, pipe) != nullptr;
        int status = pipe != nullptr ? pclose(pipe) : -1;
        std::string answer = read ? std::string(line) : std::string();
        while (!answer.empty() && answer.back() == '\n') answer.pop_back();
        if (status != 0 || answer.rfind("/dev/", 0) != 0) {
            why = "losetup made no loop device here: " + answer;
            return;
        }
        path = answer;
    }
    ~LoopDevice() {
        if (!path.empty()) std::system(("losetup -d " + path).c_str());
    }
};

// A run from a file as it stands (a block device, say), into out (or,
// with Output::file, into the file or device at outputPath in place), its
// report captured.
harness::Result runFromDevice(const std::string& inputPath, Output out, const std::string& outputPath = "",
                              const std::vector<std::pair<long, int>>& refused = {}) {
    auto setup = setupFor(Input::file, "", out);
    setup.inputFilePath = inputPath;
    setup.outputFilePath = outputPath;
    setup.refusedCalls = refused;
    setup.captureErrors = true;
    setup.timeoutSeconds = 60;
    return harness::run(setup);
}

}  // namespace

// A block device on both ends is guarded as a file is: refused with 5 and
// left as it was where the writes could overtake the reads, converted in
// place through two opens, and left just past its Ctrl-Z.
TEST(Reliability, ABlockDeviceIsGuardedAsAFileIs) {
    std::string image = harness::scratchPath("loop-image");
    std::string content = printable(65536, 3) + std::string("\x82\x85", 2);
    content.resize(65536);
    content[5000] = 0x1A;
    harness::writeFile(image, content);
    LoopDevice device(image);
    if (device.path.empty()) GTEST_SKIP() << device.why;
    const std::string converted = translated(content.substr(0, 5000)) + content.substr(5000);
    struct Case {
        const char* name;
        Output out;
        int status;
        bool changes;
    };
    const Case cases[] = {
        {"<> dev >&0", Output::inputFileShared, 5, false},
        {"< dev written 10 bytes ahead", Output::inputFileAhead, 5, false},
        {"< dev >> dev", Output::inputFileAppending, 5, false},
        {"< dev 1<> dev", Output::inputFileInPlace, 0, true},
        {"0<> dev 1<> dev", Output::inputFileInPlaceBothReadWrite, 0, true},
    };
    for (const Case& c : cases) {
        harness::writeFile(device.path, content);
        auto result = runFromDevice(device.path, c.out);
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        EXPECT_TRUE(result.output == (c.changes ? converted : content)) << c.name;
        EXPECT_EQ(result.errors.substr(0, 16), c.status ? "Runtime error 5 " : "") << c.name;
        if (c.changes) EXPECT_EQ(result.inputOffset, 5001) << c.name;
    }
}

// A loop device is the file behind it from its offset on: the guard
// compares that file and the places in it, with the rules for one file.
// Written through a loop device at 4096 while the file is read from its
// start, the output would land ahead of the reads: refused with 5, the
// file as it was (it used to end with 101, most of the file neither kept
// nor converted), also through a second loop device at 0. Read through
// the loop device at 4096 and written at the file's start, every write
// stays behind the reads: converted. Writes that begin where the input's
// range ends reach nothing still to be read. Where the kernel will not
// name the backing file (the ioctl refused), refused.
TEST(Reliability, ALoopDeviceIsItsBackingFileFromItsOffset) {
    const std::string image = harness::scratchPath("loop-backing");
    const std::string content = printable(65536, 4);
    harness::writeFile(image, content);
    LoopDevice at4096(image, "-o 4096");
    if (at4096.path.empty()) GTEST_SKIP() << at4096.why;
    LoopDevice at0(image);
    LoopDevice first4096(image, "--sizelimit 4096");
    for (const LoopDevice* device : {&at0, &first4096})
        if (device->path.empty()) GTEST_SKIP() << device->why;
    const std::string shifted = translated(content.substr(4096)) + content.substr(65536 - 4096);
    const std::string second4096 =
        content.substr(0, 4096) + translated(content.substr(0, 4096)) + content.substr(8192);
    using Refusals = std::vector<std::pair<long, int>>;
    struct Case {
        const char* name;
        std::string input, output;
        Refusals refused;
        int status;
        std::string file;  // after the run
    };
    const Case cases[] = {
        {"< f 1<> loop at 4096", image, at4096.path, {}, 5, content},
        {"< loop at 0 1<> loop at 4096", at0.path, at4096.path, {}, 5, content},
        {"< loop at 4096 1<> f", at4096.path, image, {}, 0, shifted},
        {"< loop at 4096 1<> loop at 0", at4096.path, at0.path, {}, 0, shifted},
        {"< f 1<> loop at 0", image, at0.path, {}, 0, translated(content)},
        {"< loop of the first 4096 bytes 1<> loop at 4096", first4096.path, at4096.path, {}, 0, second4096},
        {"< f 1<> loop at 0, the ioctl refused", image, at0.path, {{SYS_ioctl, EPERM}}, 5, content},
    };
    for (const Case& c : cases) {
        if (!c.refused.empty() && harness::underEmulator()) continue;  // it would refuse qemu
        harness::writeFile(image, content);
        auto result = runFromDevice(c.input, Output::file, c.output, c.refused);
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        const std::string file = harness::readFile(image);
        std::size_t differ = 0;
        for (std::size_t i = 0; i < file.size() && i < c.file.size(); ++i) differ += file[i] != c.file[i];
        EXPECT_TRUE(file == c.file) << c.name << ": " << file.size() << " bytes, " << differ << " differ";
        EXPECT_EQ(result.errors.substr(0, 16), c.status ? "Runtime error 5 " : "") << c.name;
    }
}

// The signal mask survives exec. A parent that leaves the fault signals
// blocked must not turn a processor fault into a plain kill, past the
// exception filter: the report and the fault's code still come.
TEST(Reliability, FaultSignalsBlockedByTheParentStillReachTheFilter) {
    struct Case {
        const char* fault;
        int code;
    };
    const Case cases[] = {
        // Where a division gives no trap, the access violation stands for it.
        {arithmeticTraps ? "divide-by-zero" : "access-violation", arithmeticTraps ? 200 : 216},
        {"access-violation", 216},
        {"illegal-instruction", 216},
        {"stack-overflow", 202},
        {"breakpoint", 255},
    };
    for (const Case& c : cases) {
        if (!breakpointTrap && std::string(c.fault) == "breakpoint") continue;  // no SIGTRAP here
        harness::Setup setup;
        setup.args = {RUNTIME_FAULT_DEMO_PATH, c.fault};
        setup.in = Input::devNull;
        setup.out = Output::pipe;
        setup.blockedSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
        setup.timeoutSeconds = 120;
        auto result = harness::run(setup);
        EXPECT_EQ(result.signal, 0) << c.fault;
        EXPECT_EQ(result.exitStatus, c.code) << c.fault;
        std::string heading = "Runtime error " + std::to_string(c.code) + " at $";
        EXPECT_EQ(result.output.substr(0, heading.size()), heading) << c.fault;
    }
}

// The stack limit that tells an overflow from an access violation is the
// program's own: with its own limit at 64 MiB and its parent's at 8 MiB, an
// overflow 64 MiB down is still one (202). Read from any other process,
// the limit would put the fault far outside the stack's reach (216).
TEST(Reliability, AStackOverflowIsToldByTheProgramsOwnStackLimit) {
    constexpr long ownLimit = 64L << 20;
    constexpr rlim_t parentLimit = rlim_t(8) << 20;
    rlimit before{};
    getrlimit(RLIMIT_STACK, &before);
    if (before.rlim_max != RLIM_INFINITY && before.rlim_max < rlim_t(ownLimit))
        GTEST_SKIP() << "the hard stack limit is below 64 MiB here";
    rlimit parent = before;
    parent.rlim_cur = parentLimit;
    ASSERT_EQ(setrlimit(RLIMIT_STACK, &parent), 0);
    harness::Setup setup;
    setup.args = {RUNTIME_FAULT_DEMO_PATH, "stack-overflow"};
    setup.in = Input::devNull;
    setup.out = Output::pipe;
    setup.stackLimit = ownLimit;
    setup.timeoutSeconds = 120;
    auto result = harness::run(setup);
    setrlimit(RLIMIT_STACK, &before);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 202);
    EXPECT_EQ(result.output.substr(0, 22), "Runtime error 202 at $");
}

// The fault path where the calls it likes are refused (a seccomp filter,
// as a container's profile) or no descriptor is free: the report and the
// fault's code come all the same. Without an alternate stack for the
// handler, a fault still reports; a stack overflow cannot, and the system
// ends the program.
TEST(Reliability, TheFaultPathWithoutTheCallsItLikes) {
    if (harness::underEmulator()) GTEST_SKIP() << "the filter would refuse the emulator its calls";
    struct Case {
        const char* name;
        const char* fault;
        std::vector<std::pair<long, int>> refused;
        long openFiles;  // RLIMIT_NOFILE, -1 for as it is
        int status;      // -1: killed by SIGSEGV
        // The sanitizers' run-time needs these at its own start (files for
        // its libraries, the stack limit, an alternate stack) and stops
        // without them, before the program runs.
        bool sanitizersStop = true;
        // The dynamic loader needs a descriptor of its own for the C
        // library.
        bool loaderStops = false;
    };
    const Case cases[] = {
        {"process_vm_readv refused, no descriptor free", "privileged-instruction",
         {{SYS_process_vm_readv, EPERM}}, 3, 218, true, true},
        {"process_vm_readv and pipe2 refused", "privileged-instruction",
         {{SYS_process_vm_readv, ENOSYS}, {SYS_pipe2, EPERM}}, -1, 218, false},
        {"prlimit64 refused", "stack-overflow", {{SYS_prlimit64, EPERM}}, -1, 202},
        {"sigaltstack refused", arithmeticTraps ? "divide-by-zero" : "access-violation",
         {{SYS_sigaltstack, EPERM}}, -1, arithmeticTraps ? 200 : 216},
        {"sigaltstack refused, a stack overflow", "stack-overflow", {{SYS_sigaltstack, EPERM}}, -1, -1},
    };
    for (const Case& c : cases) {
        if ((sanitized && c.sanitizersStop) || (!startsWithoutLoader && c.loaderStops)) continue;
        harness::Setup setup;
        setup.args = {RUNTIME_FAULT_DEMO_PATH, c.fault};
        setup.in = Input::devNull;
        setup.out = Output::pipe;
        setup.refusedCalls = c.refused;
        setup.openFilesLimit = c.openFiles;
        setup.timeoutSeconds = 120;
        auto result = harness::run(setup);
        if (c.status < 0) {
            EXPECT_EQ(result.signal, SIGSEGV) << c.name;
            EXPECT_EQ(result.output, "") << c.name;
            continue;
        }
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        std::string heading = "Runtime error " + std::to_string(c.status) + " at $";
        EXPECT_EQ(result.output.substr(0, heading.size()), heading) << c.name;
    }
}

namespace {

// One system call that strace's injection fails: the nth call of these
// names (a regular expression: the names differ between processors) that
// is made on descriptor fd.
struct Injection {
    std::string calls;  // e.g. "write", "/^(_llseek|lseek)$"
    const char* error;  // EIO, EPERM, ...
    int fd;
    int nth;
};

// The calls of a trace, as (descriptor, injected) in order; strace's
// lines of other kinds (signals, the exit) are left out.
std::vector<std::pair<int, bool>> tracedDescriptors(const std::string& trace) {
    std::vector<std::pair<int, bool>> seen;
    std::istringstream lines(fileText(trace));
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t open = line.find('(');
        if (open == std::string::npos || line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0) continue;
        seen.push_back({std::atoi(line.c_str() + open + 1), line.find("(INJECTED)") != std::string::npos});
    }
    return seen;
}

// Runs the program with the injection's call failing: the count that
// strace takes is over every call of those names, so a run without the
// fault finds which one is the nth on the descriptor; a run whose trace
// shows that another call failed (some builds make calls of their own that
// vary from run to run) is made again. False where it never hit.
bool runInjected(const harness::Setup& setup, const Injection& injection, harness::Result& result) {
    const std::string trace = harness::scratchPath("injected");
    for (int attempt = 0; attempt < 10; ++attempt) {
        harness::Setup looking = setup;
        // No strings in the trace: it is a file of the run's own, under
        // the run's file-size limit too.
        looking.wrapper = {"/usr/bin/strace", "-s", "0", "-o", trace, "-e", "trace=" + injection.calls};
        harness::run(looking);
        std::vector<std::pair<int, bool>> calls = tracedDescriptors(trace);
        int when = 0;
        for (int i = 0, onFd = 0; i < int(calls.size()) && when == 0; ++i)
            if (calls[i].first == injection.fd && ++onFd == injection.nth) when = i + 1;
        if (when == 0) return false;  // the run makes fewer such calls
        harness::Setup injected = setup;
        injected.wrapper = {"/usr/bin/strace", "-s", "0", "-o", trace, "-e", "trace=" + injection.calls, "-e",
                            "inject=" + injection.calls + ":error=" + injection.error + ":when=" + std::to_string(when)};
        result = harness::run(injected);
        calls = tracedDescriptors(trace);
        int onFd = 0;
        for (const auto& [fd, hit] : calls) {
            if (fd == injection.fd) ++onFd;
            if (hit) {
                if (fd == injection.fd && onFd == injection.nth) return true;
                break;
            }
        }
    }
    return false;
}

// Whether text is a whole report of this code, and nothing else: its
// heading, its address lines and the empty line, each ending in CR LF.
bool isWholeReport(const std::string& text, int code) {
    const std::string heading = "Runtime error " + std::to_string(code) + " at $";
    if (text.rfind(heading, 0) != 0) return false;
    if (text.size() < 4 || text.compare(text.size() - 4, 4, "\r\n\r\n") != 0) return false;
    return text.find("\r\n\r\n") == text.size() - 4;
}

}  // namespace

// A write that fails ends the output where it failed: to another file,
// the blocks written before it, then the report, nothing between them; in
// place, every byte before the failed block's offset converted and every
// byte from it on as it was, the report on standard error. (The byte that
// the program was storing when the drain failed used to be written later,
// by the exit sequence, where the failed block should have gone: in place
// over a byte not yet read.) strace fails the 1st, 2nd, 3rd and 5th write
// of standard output with EIO.
TEST(Reliability, AFailedWriteEndsTheOutputWhereItFailed) {
    if (!straceInjects()) GTEST_SKIP() << "needs strace's fault injection, natively (not under an emulator)";
    const std::string file = patternText(4000);
    for (Output out : {Output::file, Output::inputFileInPlace}) {
        const bool inPlace = out == Output::inputFileInPlace;
        for (int nth : {1, 2, 3, 5}) {
            const std::string name = std::string(inPlace ? "in place" : "to another file") + ", write " +
                                     std::to_string(nth);
            auto setup = setupFor(Input::file, file, out);
            setup.captureErrors = true;
            harness::Result result;
            ASSERT_TRUE(runInjected(setup, {"write", "EIO", 1, nth}, result)) << name << ": strace never hit it";
            EXPECT_EQ(result.signal, 0) << name;
            EXPECT_EQ(result.exitStatus, 101) << name;
            const std::size_t written = 256 * std::size_t(nth - 1);
            const std::string converted = translated(file.substr(0, written));
            if (inPlace) {
                EXPECT_TRUE(result.output == converted + file.substr(written)) << name;
                EXPECT_TRUE(isWholeReport(result.errors, 101)) << name << ": " << result.errors;
            } else {
                EXPECT_TRUE(result.output.compare(0, written, converted) == 0) << name;
                EXPECT_TRUE(isWholeReport(result.output.substr(std::min(written, result.output.size())), 101))
                    << name << ": " << result.output.size() << " bytes";
                EXPECT_EQ(result.errors, "") << name;
            }
        }
    }
}

// In place the report goes to standard error, and gets there whatever
// happened to standard output: also where the last write of the converted
// bytes, the exit sequence's, fails (a file-size limit right there, after
// the 17th read failed), or where a write fails in the loop. It used to be
// left unwritten: the failed flush of standard output kept the report's
// stream from being flushed.
TEST(Reliability, InPlaceTheReportReachesStandardErrorWhateverHappenedToStandardOutput) {
    if (!straceInjects()) GTEST_SKIP() << "needs strace's fault injection, natively (not under an emulator)";
    const std::string file = patternText(6000);
    struct Case {
        const char* name;
        long sizeLimit;
        bool failTheSeventeenthRead;
        int status;
        std::size_t converted;
    };
    // (strace's trace is a file of the run's too: the limits leave it room.)
    const Case cases[] = {
        {"a write in the loop past the size limit", 4096, false, 101, 4096},
        {"a read that fails, then the last write past the size limit", 3840, true, 161, 3840},
    };
    for (const Case& c : cases) {
        auto setup = setupFor(Input::file, file, Output::inputFileInPlace);
        setup.fileSizeLimit = c.sizeLimit;
        setup.captureErrors = true;
        harness::Result result;
        if (c.failTheSeventeenthRead)
            ASSERT_TRUE(runInjected(setup, {"read", "EIO", 0, 17}, result)) << c.name << ": strace never hit it";
        else
            result = harness::run(setup);
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        EXPECT_TRUE(result.output == translated(file.substr(0, c.converted)) + file.substr(c.converted)) << c.name;
        EXPECT_TRUE(isWholeReport(result.errors, c.status)) << c.name << ": " << result.errors;
    }
}

// A Ctrl-Z ends a file's input, and what the read brought after it is
// given back. Where that is refused (a sandbox that fails lseek, with
// EPERM, or with ESPIPE on what fstat showed is a file), whoever reads on
// would miss those bytes: the run ends with the refusal's code and the
// report, after every byte before the Ctrl-Z. It used to end with 0.
TEST(Reliability, ARefusedGiveBackAfterACtrlZIsAFailureAfterTheWholeOutput) {
    if (!straceInjects()) GTEST_SKIP() << "needs strace's fault injection, natively (not under an emulator)";
    std::string file = patternText(2000);
    file[300] = 0x1A;
    const char* lseekCalls = "/^(_llseek|llseek|lseek)$";
    struct Case {
        const char* error;
        int status;
    };
    const Case cases[] = {{"EPERM", 5}, {"EACCES", 5}, {"ESPIPE", 5}, {"EINVAL", 87}};
    for (const Case& c : cases) {
        auto setup = setupFor(Input::file, file, Output::file);
        setup.captureErrors = true;
        harness::Result result;
        ASSERT_TRUE(runInjected(setup, {lseekCalls, c.error, 0, 1}, result)) << c.error << ": strace never hit it";
        EXPECT_EQ(result.exitStatus, c.status) << c.error;
        const std::string converted = translated(file.substr(0, 300));
        EXPECT_TRUE(result.output.compare(0, 300, converted) == 0) << c.error;
        EXPECT_TRUE(isWholeReport(result.output.substr(std::min<std::size_t>(300, result.output.size())), c.status))
            << c.error << ": " << result.output.size() << " bytes";
        EXPECT_EQ(result.inputOffset, 512) << c.error;  // not moved: the two reads' end
    }
}

// A native sample of FailureSweep (the unit tests' sweep over the fake
// platform): one call of each kind that the program makes on its standard
// descriptors (read, write, the status and position calls) failing
// through strace's injection, with the errors the sweep gives the fake.
// The program answers as over the fake: the status the Linux layer's
// mapping gives, and the sweep's rule, the files compared byte for byte.
TEST(Reliability, PlatformCallsFailingNativelyAnswerAsOverTheFake) {
    if (!straceInjects()) GTEST_SKIP() << "needs strace's fault injection, natively (not under an emulator)";
    const char* status = "/^(fstat|fstat64|newfstatat|statx)$";
    const char* position = "/^(_llseek|llseek|lseek)$";
    struct Case {
        Injection injection;
        bool inPlace;
        int status;
        std::size_t converted;  // bytes written before the failure (or read, for a read)
    };
    const Case cases[] = {
        {{"write", "ENOSPC", 1, 2}, false, 101, 256},
        {{"write", "EFBIG", 1, 3}, true, 101, 512},
        {{"write", "EPIPE", 1, 1}, false, 101, 0},
        {{"read", "EIO", 0, 3}, false, 161, 512},
        {{"read", "EINVAL", 0, 2}, true, 87, 256},
        {{"read", "EISDIR", 0, 1}, false, 1, 0},
        // The guard's identity of the input, of the output (the first two
        // status calls of descriptor 1 are its type, at the binding), and
        // its positions: a call that failed tells nothing, and in place the
        // run is refused with 5 before any read, the file as it was.
        {{status, "EPERM", 0, 1}, true, 5, 0},
        {{status, "ESPIPE", 1, 3}, true, 5, 0},
        {{position, "EPERM", 1, 1}, true, 5, 0},
        {{position, "ESPIPE", 0, 1}, true, 5, 0},
    };
    const std::string file = patternText(4000);
    for (const Case& c : cases) {
        const std::string name = c.injection.calls + " " + c.injection.error + " on " +
                                 std::to_string(c.injection.fd) + ", call " + std::to_string(c.injection.nth) +
                                 (c.inPlace ? ", in place" : ", to another file");
        auto setup = setupFor(Input::file, file, c.inPlace ? Output::inputFileInPlace : Output::file);
        setup.captureErrors = true;
        harness::Result result;
        ASSERT_TRUE(runInjected(setup, c.injection, result)) << name << ": strace never hit it";
        EXPECT_EQ(result.exitStatus, c.status) << name;
        const std::string converted = translated(file.substr(0, c.converted));
        if (c.inPlace) {
            EXPECT_TRUE(result.output == converted + file.substr(c.converted)) << name;
            EXPECT_TRUE(isWholeReport(result.errors, c.status)) << name << ": " << result.errors;
        } else {
            EXPECT_TRUE(result.output.compare(0, c.converted, converted) == 0) << name;
            EXPECT_TRUE(isWholeReport(result.output.substr(std::min(c.converted, result.output.size())), c.status))
                << name << ": " << result.output.size() << " bytes";
        }
    }
}
