// Every platform call of a run failing in turn: the whole program over the
// fake, with call N of the run (a read, a write, a status, identity or
// position call) failing with each error the platform gives, or moving
// half of what it was asked to, for every N. One rule holds after each:
// the run ends with a failure status, or its output is the whole
// conversion; what it wrote is a prefix of the conversion followed by
// nothing but the report (in place: every byte of the file converted or as
// it was, the report elsewhere); the input's file is never written out of
// place, and a Ctrl-Z that ends a file's input leaves it just past the
// Ctrl-Z, or the run fails.
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "filter/conversion_loop.h"
#include "filter/conversion_table.h"
#include "runtime/runtime.h"
#include "tests/unit/stream_fixture.h"

namespace {

using platform::Dword;

// The Windows errors the platform layers give: on Linux EISDIR and ESPIPE
// (1), EPERM and EACCES (5), EBADF (6), EIO (29 writing, 30 reading),
// EINTR, EAGAIN and EPIPE on a read or a status call, and any other (31),
// EINVAL (87), ENOSPC (112), EFBIG (223), EPIPE on a write (232); a
// transfer that meets EINTR or EAGAIN waits and makes the call again, so
// there they never reach the stream layer. (Windows' broken pipe, 109, is
// left out: on a read it is the end of the input, which the writer of a
// pipe decides, not a failure.)
const Dword platformErrors[] = {
    platform::errorInvalidFunction,  platform::errorAccessDenied, platform::errorInvalidHandle,
    platform::errorWriteFault,       platform::errorReadFault,    platform::errorGenFailure,
    platform::errorInvalidParameter, platform::errorDiskFull,     platform::errorFileTooLarge,
    platform::errorNoData,
};

enum class Ends { fileToFile, inPlace, oneOpen, appending, pipeToPipe, pipeToConsole };

struct TheEnds {
    const char* name;
    Ends ends;
};

const TheEnds setups[] = {
    {"a file to another file", Ends::fileToFile},
    {"in place", Ends::inPlace},
    // Refused without a fault: the output would overrun the reads.
    {"one open of the file on both ends", Ends::oneOpen},
    {"the file appended to", Ends::appending},
    {"a pipe", Ends::pipeToPipe},
    {"a console", Ends::pipeToConsole},
};

const platform::FileIdentity inputFile{7, 42};
const platform::FileIdentity otherFile{7, 43};

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Whether text is the start (or the whole) of a report of this code:
// "Runtime error <code> at $XXXXXXXX", then lines "  $XXXXXXXX", then an
// empty line, each ending in CR LF. A write that fails part way may leave
// any start of it.
bool isReportStart(const std::string& text, std::uint32_t code) {
    std::size_t at = 0;
    // 1: the pattern matched, 0: the text ended inside it, -1: a mismatch
    // ('h' stands for a hexadecimal digit).
    auto match = [&](const std::string& pattern) {
        for (char p : pattern) {
            if (at == text.size()) return 0;
            if (p == 'h' ? !isHex(text[at]) : text[at] != p) return -1;
            ++at;
        }
        return 1;
    };
    int matched = match("Runtime error " + std::to_string(code) + " at $hhhhhhhh\r\n");
    while (matched == 1) {
        if (at == text.size()) return true;
        if (text[at] == '\r') return match("\r\n") >= 0 && at == text.size();
        matched = match("  $hhhhhhhh\r\n");
    }
    return matched == 0;
}

struct Outcome {
    std::uint32_t status;
    std::string output;  // what reached standard output (the output's file)
    std::string errors;
    std::string inputFileAfter;
    std::uint64_t inputPosition;
    bool inputRead;
};

Outcome runOnce(const TheEnds& setup, const std::string& input, std::size_t failing, Dword error,
                bool shortTransfer, bool lasting) {
    resetRuntimeState();
    switch (setup.ends) {
    case Ends::fileToFile:
        fake::setDiskFile(fake::inputHandle, inputFile, 0, false, 1);
        fake::setDiskFile(fake::outputHandle, otherFile, 0, false, 2);
        fake::setFileType(fake::inputHandle, platform::fileTypeDisk);
        fake::setFileType(fake::outputHandle, platform::fileTypeDisk);
        fake::setFileBytes(inputFile, input);
        fake::setFileBytes(otherFile, "");
        break;
    case Ends::inPlace:
    case Ends::oneOpen:
    case Ends::appending:
        fake::setDiskFile(fake::inputHandle, inputFile, 0, false, 1);
        fake::setDiskFile(fake::outputHandle, inputFile, 0, setup.ends == Ends::appending,
                          setup.ends == Ends::oneOpen ? 1 : 2);
        fake::setFileType(fake::inputHandle, platform::fileTypeDisk);
        fake::setFileType(fake::outputHandle, platform::fileTypeDisk);
        fake::setFileBytes(inputFile, input);
        break;
    case Ends::pipeToPipe:
    case Ends::pipeToConsole:
        fake::scriptRead(input);
        if (setup.ends == Ends::pipeToConsole) fake::setFileType(fake::outputHandle, platform::fileTypeChar);
        break;
    }
    // A run that reads its own output back ends at the limit.
    fake::setFileSizeLimit(3 * input.size() + 4096);
    if (failing != 0) fake::failCall(failing, error, shortTransfer, lasting);
    Outcome o;
    o.status = runProgram(conversionLoop);
    const bool onFiles = setup.ends != Ends::pipeToPipe && setup.ends != Ends::pipeToConsole;
    o.output = setup.ends == Ends::fileToFile ? fake::fileBytes(otherFile)
               : onFiles                      ? std::string()
                                              : fake::output(fake::outputHandle);
    o.errors = fake::output(fake::errorHandle);
    o.inputFileAfter = onFiles ? fake::fileBytes(inputFile) : std::string();
    o.inputPosition = onFiles ? fake::filePosition(fake::inputHandle) : 0;
    o.inputRead = !fake::callsOf(fake::CallKind::readFile).empty();
    return o;
}

bool oneFile(const TheEnds& setup) {
    return setup.ends == Ends::inPlace || setup.ends == Ends::oneOpen || setup.ends == Ends::appending;
}

bool refusedWithoutAFault(const TheEnds& setup) {
    return setup.ends == Ends::oneOpen || setup.ends == Ends::appending;
}

// The rule, for one run; an empty answer when it holds.
std::string broken(const TheEnds& setup, const std::string& input, const Outcome& o) {
    const std::size_t ctrlZ = input.find('\x1A');
    const std::string whole = translated(input.substr(0, ctrlZ));
    const std::uint32_t code = o.status;
    if (oneFile(setup)) {
        // Converted up to some offset, as it was from there on: nothing
        // of the report, nothing moved, the file no longer nor shorter.
        const std::string& after = o.inputFileAfter;
        if (after.size() != input.size()) return "the file's size changed to " + std::to_string(after.size());
        std::size_t at = 0;
        while (at < whole.size() && after[at] == whole[at]) ++at;
        if (after.compare(at, std::string::npos, input, at, std::string::npos) != 0)
            return "a byte neither converted nor as it was after offset " + std::to_string(at);
        if (o.status == 0 && at < whole.size()) return "status 0 with the file converted up to " + std::to_string(at);
        if (!o.inputRead && after != input) return "a refused run changed the file";
        if (!o.errors.empty() && (o.status == 0 || !isReportStart(o.errors, code)))
            return "standard error holds more than a report: " + o.errors;
    } else {
        if (o.status == 0) {
            if (o.output != whole) return "status 0 without the whole conversion";
            if (!o.errors.empty()) return "status 0 with something on standard error";
        } else {
            std::size_t at = 0;
            while (at < o.output.size() && at < whole.size() && o.output[at] == whole[at]) ++at;
            // The report starts where the conversion's prefix ends; where
            // a report byte happens to equal the next converted byte, it
            // starts earlier.
            bool fits = false;
            for (std::size_t start = at + 1; start-- > 0 && !fits;)
                fits = isReportStart(o.output.substr(start), code);
            if (!fits) return "the output is not a prefix of the conversion and a report";
            if (!o.errors.empty()) {
                if (!isReportStart(o.errors, code)) return "standard error holds more than a report: " + o.errors;
                if (o.output.find("Runtime error ") != std::string::npos) return "two reports";
            }
        }
        if (setup.ends == Ends::fileToFile && o.inputFileAfter != input) return "the input's file was written";
    }
    // A file's input ended by a Ctrl-Z is left just past it, or the run
    // says it is not.
    if ((setup.ends == Ends::fileToFile || oneFile(setup)) && ctrlZ != std::string::npos && o.status == 0 &&
        o.inputPosition != ctrlZ + 1)
        return "status 0 with the input left at " + std::to_string(o.inputPosition);
    return {};
}

}  // namespace

using FailureSweep = StreamTest;

TEST_F(FailureSweep, EveryCallFailingInTurnLeavesAPrefixAndTheReportOrTheWholeConversion) {
#if defined(__GLIBC__)
    // Each run frees the fake's records and the next takes the memory
    // again: without this, glibc gives the heap's top back to the system
    // after every run, and those calls took half of the sweep's time.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    const std::size_t sizes[] = {0, 255, 256, 257, 1024, 4000};
    std::size_t runs = 0;
    std::size_t failures = 0;
    for (const TheEnds& setup : setups) {
        for (std::size_t size : sizes) {
            // A console's output has no buffer boundaries to meet (every
            // byte is its own write): past 1,024 bytes its runs would only
            // repeat, at a write call a byte.
            if (setup.ends == Ends::pipeToConsole && size > 1024) continue;
            for (bool withCtrlZ : {false, true}) {
                std::string input = randomBytesWithoutCtrlZ(size, unsigned(size) + 1);
                // The Ctrl-Z 60 bytes before the end, with bytes after it in
                // the same read; after a size that ends a buffer it comes
                // first in the next one.
                if (withCtrlZ) input += "\x1A" + randomBytesWithoutCtrlZ(60, 3);
                const Outcome clean = runOnce(setup, input, 0, 0, false, false);
                const std::string cleanFault = broken(setup, input, clean);
                ASSERT_EQ(clean.status, refusedWithoutAFault(setup) ? 5u : 0u) << setup.name << ", " << size;
                if (refusedWithoutAFault(setup)) ASSERT_FALSE(clean.inputRead) << setup.name << ", " << size;
                ASSERT_EQ(cleanFault, "") << setup.name << ", " << size;
                const std::size_t calls = fake::failableCalls();
                for (std::size_t n = 1; n <= calls; ++n) {
                    // A console's run is one write per byte: between its
                    // first and last 32 calls, each write is like the one
                    // before it, and call n gets one error of the list
                    // in turn, each error many times over.
                    const bool thinned = calls > 100 && n > 32 && n + 32 <= calls;
                    const int errors = int(std::size(platformErrors));
                    for (int e = -1; e < errors; ++e) {
                        if (thinned && e != int(n % (errors + 1)) - 1) continue;
                        const bool shortTransfer = e < 0;
                        for (bool lasting : {false, true}) {
                            const Outcome o = runOnce(setup, input, n, shortTransfer ? 0 : platformErrors[e],
                                                      shortTransfer, lasting);
                            ++runs;
                            const std::string fault = broken(setup, input, o);
                            if (!fault.empty() && ++failures <= 40)
                                ADD_FAILURE() << setup.name << ", " << size << " bytes"
                                              << (withCtrlZ ? " and a Ctrl-Z" : "") << ", call " << n << " of "
                                              << calls << (lasting ? " and every later one like it" : "")
                                              << " failing with "
                                              << (shortTransfer ? std::string("a short transfer")
                                                                : std::to_string(platformErrors[e]))
                                              << ": status " << o.status << ", " << fault;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0u);
    std::printf("[ sweep    ] %zu runs, each with one call failing, or one and every later one like it\n", runs);
}
