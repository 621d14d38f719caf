#include "tests/e2e/process_harness.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <regex>
#include <sstream>
#include <cstddef>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <vector>
#include <unistd.h>

#include "tests/linux/refused_calls.h"

namespace harness {

namespace {

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= std::size_t(n);
    }
}

std::string readToEnd(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EIO on a pty once the child has gone
        bytes.append(buffer, std::size_t(n));
    }
    return bytes;
}

// The pattern twice over, so that any run of up to one period can be
// written from one place.
const std::vector<std::uint8_t>& patternTable() {
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> bytes(2 * patternPeriod);
        std::uint32_t state = 850;
        for (std::size_t i = 0; i < patternPeriod; ++i) {
            state = state * 1103515245u + 12345u;
            std::uint8_t byte = std::uint8_t(state >> 16);
            bytes[i] = bytes[i + patternPeriod] = byte == 0x1A ? 0x1B : byte;
        }
        return bytes;
    }();
    return table;
}

void feedPattern(int fd, std::uint64_t total) {
    const char* table = reinterpret_cast<const char*>(patternTable().data());
    for (std::uint64_t at = 0; at < total;) {
        std::size_t size = std::size_t(std::min<std::uint64_t>(patternPeriod, total - at));
        writeAll(fd, table + at % patternPeriod, size);
        at += size;
    }
}

// Reads the child's output pipe as the setup asks: slowly, only so far, or
// keeping just a checksum.
// The peak memory of the program the child now runs; the count that wait4
// gives would include the test process it was forked from.
long peakResidentKilobytes(pid_t child) {
    std::ifstream status("/proc/" + std::to_string(child) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void drainOutput(int fd, const Setup& setup, Result& result, pid_t child) {
    std::vector<char> buffer(std::max<std::size_t>(setup.outputReadSize, 1));
    Checksum checksum;
    std::uint64_t got = 0;
    for (;;) {
        std::size_t want = buffer.size();
        if (setup.closeOutputAfter >= 0) {
            std::uint64_t left = std::uint64_t(setup.closeOutputAfter) - got;
            if (left == 0) break;
            want = std::size_t(std::min<std::uint64_t>(want, left));
        }
        ssize_t n = read(fd, buffer.data(), want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EIO on a pty once the child has gone
        std::uint64_t before = got;
        got += std::uint64_t(n);
        if ((before >> 20) != (got >> 20)) {
            long peak = peakResidentKilobytes(child);
            if (peak > 0) result.peakResidentKilobytes = peak;
        }
        if (setup.summarizeOutput)
            checksum.add(buffer.data(), std::size_t(n));
        else
            result.output.append(buffer.data(), std::size_t(n));
        if (setup.outputReadDelayMicroseconds > 0) usleep(setup.outputReadDelayMicroseconds);
    }
    result.outputBytes = got;
    result.outputChecksum = checksum.value();
}

// Whether the process waits in a system call on its standard input, as
// /proc/PID/syscall shows it: the call's number and then its arguments,
// the descriptor first ("running" when it runs, -1 first when it waits
// outside a call). Under qemu-user the process is the emulator, whose own
// call is the host's read of that descriptor. A file that cannot be read
// tells nothing: the caller waits no longer.
bool waitsOnStandardInput(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    std::string number, descriptor;
    if (!(in >> number >> descriptor)) return true;
    return number != "running" && number != "-1" && descriptor == "0x0";
}

int openTerminal(int& follower) {
    int leader = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(leader);
    unlockpt(leader);
    follower = open(ptsname(leader), O_RDWR | O_NOCTTY);
    termios raw;
    tcgetattr(follower, &raw);
    cfmakeraw(&raw);
    tcsetattr(follower, TCSANOW, &raw);
    return leader;
}

}  // namespace

std::uint8_t pattern(std::uint64_t at) { return patternTable()[at % patternPeriod]; }

void patternRun(std::uint64_t at, char* out, std::size_t size) {
    if (size > patternPeriod) std::abort();  // the table holds two periods
    std::memcpy(out, patternTable().data() + at % patternPeriod, size);
}

namespace {

std::uint64_t mixWord(std::uint64_t state, std::uint64_t word) {
    state = (state ^ word) * 0x100000001b3ull;
    return state ^ (state >> 29);  // the high bits back into the low ones
}

// Every word is read from memory in the processor's order, the tail's
// too, so that the checksum does not depend on where the pieces end.
std::uint64_t wordAt(const void* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

}  // namespace

void Checksum::add(const char* data, std::size_t size) {
    std::size_t i = 0;
    if (partialBytes > 0) {
        while (partialBytes < 8 && i < size) partial[partialBytes++] = static_cast<unsigned char>(data[i++]);
        if (partialBytes < 8) return;
        state = mixWord(state, wordAt(partial));
        partialBytes = 0;
    }
    std::uint64_t h = state;
    for (; i + 8 <= size; i += 8) h = mixWord(h, wordAt(data + i));
    state = h;
    while (i < size) partial[partialBytes++] = static_cast<unsigned char>(data[i++]);
}

std::uint64_t Checksum::value() const {
    unsigned char tail[8] = {};
    std::memcpy(tail, partial, partialBytes);
    // The count of the tail's bytes too: a stream one zero byte longer
    // differs from it.
    return mixWord(mixWord(state, wordAt(tail)), partialBytes);
}

namespace {

std::string scratchDirectory;

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// At the test process's exit, so that runs of the suites leave nothing in
// /tmp; CP_KEEP_WORK keeps it for a look after a failure.
void removeScratch() {
    if (getenv("CP_KEEP_WORK") != nullptr) return;
    nftw(scratchDirectory.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

std::string scratchPath(const std::string& name) {
    if (scratchDirectory.empty()) {
        char pattern[] = "/tmp/cp850to1252-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        scratchDirectory = pattern;
        std::atexit(removeScratch);
    }
    return scratchDirectory + "/" + name;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::vector<std::string>& emulator() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> split;
        std::istringstream line(CP_TEST_EMULATOR);
        for (std::string word; line >> word;) split.push_back(word);
        return split;
    }();
    return words;
}

const char* addr2line() { return CP_TEST_ADDR2LINE; }

Result run(const Setup& setup) {
    // A child that stops reading must not take the test process down with
    // it when the feeder writes on.
    signal(SIGPIPE, SIG_IGN);
    static int counter = 0;
    std::string tag = std::to_string(getpid()) + "-" + std::to_string(++counter);
    int childIn = -1, childOut = -1, feed = -1, drain = -1;
    int feedUnread = -1;  // the input pipe's read end, to see what is left in it
    int terminalLeader = -1;
    int terminalFollower = -1;
    std::string outputPath;
    std::string inputPath;  // of an input file

    switch (setup.in) {
    case Input::pipe: {
        int fds[2];
        pipe(fds);
        childIn = fds[0];
        feed = fds[1];
        if (setup.pauseOnceTaken) feedUnread = dup(fds[0]);
        break;
    }
    case Input::file: {
        std::string path = setup.inputFilePath.empty() ? scratchPath("in-" + tag) : setup.inputFilePath;
        if (setup.inputFilePath.empty()) writeFile(path, setup.input);
        childIn = open(path.c_str(), O_RDONLY);
        inputPath = path;
        break;
    }
    case Input::devNull: childIn = open("/dev/null", O_RDONLY); break;
    case Input::directory: childIn = open("/tmp", O_RDONLY | O_DIRECTORY); break;
    case Input::terminal:
        terminalLeader = openTerminal(childIn);
        // Kept to see when the child has taken what was typed.
        terminalFollower = dup(childIn);
        break;
    case Input::sequencedPackets:
    case Input::datagrams: {
        int ends[2];
        socketpair(AF_UNIX, setup.in == Input::datagrams ? SOCK_DGRAM : SOCK_SEQPACKET, 0, ends);
        childIn = ends[0];
        feed = ends[1];
        break;
    }
    case Input::closed: break;
    }

    switch (setup.out) {
    case Output::pipe: {
        int fds[2];
        pipe(fds);
        drain = fds[0];
        childOut = fds[1];
        if (setup.outputPipeCapacity > 0) fcntl(drain, F_SETPIPE_SZ, int(setup.outputPipeCapacity));
        break;
    }
    case Output::file:
        if (!setup.outputFilePath.empty()) {
            outputPath = setup.outputFilePath;
            childOut = open(outputPath.c_str(), O_RDWR);
            break;
        }
        outputPath = scratchPath("out-" + tag);
        childOut = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        break;
    case Output::devFull: childOut = open("/dev/full", O_WRONLY); break;
    case Output::brokenPipe: {
        int fds[2];
        pipe(fds);
        close(fds[0]);
        childOut = fds[1];
        break;
    }
    case Output::terminal:
        // One terminal at a time: typing into one while reading it back
        // is no case this harness needs.
        if (terminalLeader >= 0) std::abort();
        terminalLeader = openTerminal(childOut);
        break;
    case Output::inputFileAppending:
        outputPath = inputPath;
        childOut = open(outputPath.c_str(), O_WRONLY | O_APPEND);
        break;
    case Output::inputFileInPlace:
        outputPath = inputPath;
        childOut = open(outputPath.c_str(), O_RDWR);
        break;
    case Output::inputFileAtItsEnd:
        outputPath = inputPath;
        childOut = open(outputPath.c_str(), O_WRONLY);
        lseek(childOut, 0, SEEK_END);
        break;
    case Output::inputFileShared:
        outputPath = inputPath;
        close(childIn);
        childIn = open(outputPath.c_str(), O_RDWR);
        childOut = dup(childIn);
        break;
    case Output::inputFileAhead:
        outputPath = inputPath;
        childOut = open(outputPath.c_str(), O_RDWR);
        lseek(childOut, 10, SEEK_SET);
        break;
    case Output::inputFileInPlaceBothReadWrite:
        outputPath = inputPath;
        close(childIn);
        childIn = open(outputPath.c_str(), O_RDWR);
        childOut = open(outputPath.c_str(), O_RDWR);
        break;
    case Output::closed: break;
    }
    std::string errorsPath;
    int childErrors = -1;
    if (setup.captureErrors) {
        errorsPath = scratchPath("errors-" + tag);
        childErrors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }

    if (setup.nonBlocking) {
        for (int fd : {childIn, childOut})
            if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }

    std::vector<std::string> words = setup.wrapper;
    words.insert(words.end(), emulator().begin(), emulator().end());
    words.insert(words.end(), setup.args.begin(), setup.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child == 0) {
        signal(SIGPIPE, SIG_DFL);
        // Move the child's ends out of the way of 0 and 1 first.
        int in = childIn >= 0 ? fcntl(childIn, F_DUPFD_CLOEXEC, 10) : -1;
        int out = childOut >= 0 ? fcntl(childOut, F_DUPFD_CLOEXEC, 10) : -1;
        close(0);
        close(1);
        if (in >= 0) dup2(in, 0);
        if (out >= 0) dup2(out, 1);
        if (setup.stderrToOutput && out >= 0) dup2(out, 2);
        if (childErrors >= 0) dup2(childErrors, 2);
        if (setup.fileSizeLimit >= 0) {
            rlimit limit{rlim_t(setup.fileSizeLimit), rlim_t(setup.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // A stack-overflow fault recurses until the stack limit: without
        // one (ulimit -s unlimited) it would run until memory runs out.
        // Cap the soft limit at the usual default.
        rlimit stack{};
        const rlim_t usualStack = rlim_t(8) << 20;
        if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur > usualStack &&
            (stack.rlim_max == RLIM_INFINITY || stack.rlim_max >= usualStack)) {
            stack.rlim_cur = usualStack;
            setrlimit(RLIMIT_STACK, &stack);
        }
        if (setup.stackLimit >= 0) {
            rlimit limit{};
            getrlimit(RLIMIT_STACK, &limit);
            limit.rlim_cur = rlim_t(setup.stackLimit);
            setrlimit(RLIMIT_STACK, &limit);
        }
        for (int fd = 3; fd < 1024; ++fd) close(fd);
        if (!setup.blockedSignals.empty()) {
            sigset_t blocked;
            sigemptyset(&blocked);
            for (int sig : setup.blockedSignals) sigaddset(&blocked, sig);
            sigprocmask(SIG_BLOCK, &blocked, nullptr);
        }
        if (setup.openFilesLimit >= 0) {
            rlimit limit{rlim_t(setup.openFilesLimit), rlim_t(setup.openFilesLimit)};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        if (setup.timeoutSeconds > 0) alarm(setup.timeoutSeconds);
        if (!setup.refusedCalls.empty() && !refused_calls::refuseSystemCalls(setup.refusedCalls))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The child's input open, kept to see where it leaves the offset.
    int inputKept = setup.in == Input::file && childIn >= 0 ? dup(childIn) : -1;
    if (childIn >= 0) close(childIn);
    if (childOut >= 0) close(childOut);
    if (childErrors >= 0) close(childErrors);

    std::thread signaller;
    if (!setup.signalsDuringRun.empty()) {
        signaller = std::thread([&] {
            for (int sig : setup.signalsDuringRun) {
                usleep(setup.signalDelayMicroseconds);
                kill(child, sig);
            }
        });
    }
    std::thread feeder;
    if (feed >= 0) {
        feeder = std::thread([&] {
            if (setup.patternBytes > 0) {
                feedPattern(feed, setup.patternBytes);
                close(feed);
                return;
            }
            std::size_t at = 0;
            std::size_t piece = 0;
            if (setup.in == Input::sequencedPackets || setup.in == Input::datagrams) {
                for (std::size_t size : setup.pieces) {
                    send(feed, setup.input.data() + at, size, 0);
                    at += size;
                }
                close(feed);
                return;
            }
            while (at < setup.input.size()) {
                std::size_t size = piece < setup.pieces.size() ? setup.pieces[piece++]
                                                                : setup.input.size() - at;
                size = std::min(size, setup.input.size() - at);
                writeAll(feed, setup.input.data() + at, size);
                at += size;
                for (int waited = 0; feedUnread >= 0 && waited < 10000; ++waited) {
                    int unread = 0;
                    if (ioctl(feedUnread, FIONREAD, &unread) != 0 || unread == 0) break;
                    usleep(1000);
                }
                if (setup.pieceDelayMicroseconds > 0) usleep(setup.pieceDelayMicroseconds);
            }
            close(feed);
        });
    }
    Result result;
    if (setup.in == Input::terminal) {
        // Typed, then the terminal goes away under the reader.
        writeAll(terminalLeader, setup.input.data(), setup.input.size());
        // The typed bytes reach the reader's side a moment after the write,
        // and a slow reader (a program still starting under an emulator)
        // takes them later still: wait until they have been seen there and
        // taken, or have not been seen within 200 ms (taken at once).
        bool seen = false;
        for (int waited = 0; waited < 10000; ++waited) {
            int unread = 0;
            if (ioctl(terminalFollower, FIONREAD, &unread) != 0) break;
            if (unread > 0) {
                seen = true;
            } else if (seen || waited >= 200) {
                break;
            }
            usleep(1000);
        }
        // And is back in its next read: a terminal gone before that read
        // gives it the end of the input (0), not the hang-up (EIO) that a
        // waiting read gets. On a loaded machine a program under an
        // emulator took more than the 50 ms once allowed for it.
        for (int waited = 0; waited < 20000 && !waitsOnStandardInput(child); ++waited) usleep(1000);
        close(terminalLeader);
        close(terminalFollower);
        terminalLeader = -1;
    }
    if (drain >= 0) {
        drainOutput(drain, setup, result, child);
        close(drain);
    }
    if (terminalLeader >= 0 && setup.out == Output::terminal) {
        result.output = readToEnd(terminalLeader);
    }
    // Signals go to this child only: it is not waited for, and its pid
    // cannot be reused, before the last one is sent.
    if (signaller.joinable()) signaller.join();
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (feeder.joinable()) feeder.join();
    if (feedUnread >= 0) close(feedUnread);
    if (terminalLeader >= 0) close(terminalLeader);
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    if (!outputPath.empty()) result.output = readFile(outputPath);
    if (!errorsPath.empty()) result.errors = readFile(errorsPath);
    if (inputKept >= 0) {
        result.inputOffset = lseek(inputKept, 0, SEEK_CUR);
        close(inputKept);
    }
    return result;
}

std::vector<std::string> tracedCalls(const std::string& traceFile, const std::vector<int>& fds) {
    std::vector<std::string> calls;
    std::ifstream in(traceFile);
    std::string line;
    // e.g.  read(0, "..."..., 256) = 44
    std::regex call(R"(^(read|write)\((\d+), .*, (\d+)\)\s+= (-?\d+))");
    std::smatch m;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, m, call)) continue;
        int fd = std::stoi(m[2]);
        bool wanted = false;
        for (int f : fds) wanted = wanted || f == fd;
        if (wanted) calls.push_back(m[1].str() + "(" + m[2].str() + ", " + m[3].str() + ") = " + m[4].str());
    }
    return calls;
}

std::vector<std::string> callsOnStandardDescriptors(const std::string& traceFile) {
    std::vector<std::string> calls;
    std::ifstream in(traceFile);
    std::string line;
    std::regex call(R"(^(\w+)\(([012]),)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, m, call)) continue;
        std::string name = m[1].str();
        if (name == "prlimit64") continue;  // its 0 is a process, this one
        if (name.find("stat") != std::string::npos) name = "fstat";
        if (name == "_llseek") name = "lseek";
        if (name == "fcntl64") name = "fcntl";
        calls.push_back(name + "(" + m[2].str() + ")");
    }
    return calls;
}

}  // namespace harness
