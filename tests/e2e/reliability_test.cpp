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

}  // namespace

// Standard input and output the same file. Where the writes could reach
// what is still to be read, or where a call that would show otherwise is
// refused (a seccomp filter, as a container's profile), nothing is read and
// the file keeps every byte: the report goes to standard error, and the
// status is 5, whatever the file's size. Where every write stays behind the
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
        {"< f 1<> f, the file status refused", Output::inputFileInPlace, long1000,
         refusing(statusCalls, EPERM), 0, translated(long1000)},
        // A sandbox's "bad descriptor" for a descriptor that is open is a
        // refusal as well, not a closed input.
        {"< f >> f, the file status refused (EBADF)", Output::inputFileAppending, long1000,
         refusing(statusCalls, EBADF), 5, long1000, false, true},
        {"< f 1<> f, the file status refused (EBADF)", Output::inputFileInPlace, long1000,
         refusing(statusCalls, EBADF), 0, translated(long1000)},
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

// A loop device over a scratch file, detached again at the end.
struct LoopDevice {
    std::string path;
    std::string why;  // why there is none
    explicit LoopDevice(const std::string& image) {
        if (geteuid() != 0) {
            why = "loop devices need root";
            return;
        }
        std::string command = "losetup -f --show " + image + " 2>&1";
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
        auto setup = setupFor(Input::file, "", c.out);
        setup.inputFilePath = device.path;
        setup.captureErrors = true;
        setup.timeoutSeconds = 60;
        auto result = harness::run(setup);
        EXPECT_EQ(result.signal, 0) << c.name;
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        EXPECT_TRUE(result.output == (c.changes ? converted : content)) << c.name;
        EXPECT_EQ(result.errors.substr(0, 16), c.status ? "Runtime error 5 " : "") << c.name;
        if (c.changes) EXPECT_EQ(result.inputOffset, 5001) << c.name;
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
