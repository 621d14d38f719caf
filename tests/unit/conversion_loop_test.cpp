// The whole program over the scripted fake: what reaches the OS, in which
// calls, and how the program ends.
#include <set>

#include "filter/conversion_loop.h"
#include "filter/conversion_table.h"
#include "runtime/runtime.h"
#include "tests/unit/stream_fixture.h"


using ConversionLoop = StreamTest;

TEST_F(ConversionLoop, FileToFileReadsAndWritesWholeBuffers) {
    struct Case {
        std::size_t size;
        std::vector<std::uint32_t> reads;   // bytes delivered by each read
        std::vector<std::uint32_t> writes;  // sizes of each write
    };
    const Case cases[] = {
        {0, {0}, {}},
        {1, {1, 0}, {1}},
        {256, {256, 0}, {256}},
        {257, {256, 1, 0}, {256, 1}},
        {300, {256, 44, 0}, {256, 44}},
        {512, {256, 256, 0}, {256, 256}},
    };
    for (const Case& c : cases) {
        resetRuntimeState();
        fake::setFileType(fake::inputHandle, platform::fileTypeDisk);
        fake::setFileType(fake::outputHandle, platform::fileTypeDisk);
        std::string input = randomBytesWithoutCtrlZ(c.size, unsigned(c.size));
        fake::scriptRead(input);
        EXPECT_EQ(runProgram(conversionLoop), 0u) << c.size;
        std::vector<std::uint32_t> delivered;
        for (const fake::Call& call : fake::callsOf(fake::CallKind::readFile)) {
            EXPECT_EQ(call.size, 256u);
            delivered.push_back(call.done);
        }
        EXPECT_EQ(delivered, c.reads) << c.size;
        EXPECT_EQ(fake::writeSizes(), c.writes) << c.size;
        EXPECT_EQ(fake::output(fake::outputHandle), translated(input)) << c.size;
        EXPECT_EQ(failureAddress, nullptr);
    }
}

TEST_F(ConversionLoop, AConsoleGetsOneWritePerByte) {
    fake::setFileType(fake::outputHandle, platform::fileTypeChar);
    fake::scriptRead("ab\r\n");
    fake::scriptRead("\x82");
    EXPECT_EQ(runProgram(conversionLoop), 0u);
    EXPECT_EQ(fake::writeSizes(), (std::vector<std::uint32_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(fake::output(fake::outputHandle), "ab\r\n\xE9");
}

TEST_F(ConversionLoop, StopsAtTheFirstCtrlZ) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"\x1A" "abc"}, ""},
        {{"ab\x1A" "cd\x1A"}, "ab"},
        {{"ab", "\x1A", "cd"}, "ab"},
        {{"\x00\x1A"}, ""},
    };
    for (const auto& [pieces, expected] : cases) {
        resetRuntimeState();
        for (const std::string& piece : pieces) fake::scriptRead(piece);
        EXPECT_EQ(runProgram(conversionLoop), 0u);
        EXPECT_EQ(fake::output(fake::outputHandle), translated(expected));
        EXPECT_EQ(fake::readSizes().size(), pieces.size() > 1 ? 2u : 1u);
    }
}

TEST_F(ConversionLoop, EveryByteButCtrlZGoesThroughTheTable) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        if (byte != 0x1A) all.push_back(char(byte));
    fake::scriptRead(all);
    EXPECT_EQ(runProgram(conversionLoop), 0u);
    std::string out = fake::output(fake::outputHandle);
    ASSERT_EQ(out.size(), 255u);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(std::uint8_t(out[i]), ConversionTable[std::uint8_t(all[i])]) << i;
}

TEST_F(ConversionLoop, ABrokenInputPipeIsANormalEnd) {
    fake::scriptRead("abc");
    fake::scriptReadError(platform::errorBrokenPipe);
    EXPECT_EQ(runProgram(conversionLoop), 0u);
    EXPECT_EQ(fake::output(fake::outputHandle), "abc");
    EXPECT_EQ(failureAddress, nullptr);
}

// A failed read ends the loop like the end of input; the check after the
// loop makes it the failure it is, and every converted byte still arrives.
TEST_F(ConversionLoop, AFailedReadIsAFailureAndLosesNoByte) {
    const std::pair<platform::Dword, std::uint32_t> cases[] = {
        {platform::errorInvalidHandle, 6},
        {platform::errorReadFault, 161},
        {platform::errorAccessDenied, 5},
        {1000, 1000},  // the whole code reaches ExitProcess
    };
    for (auto [error, status] : cases) {
        resetRuntimeState();
        std::string input = randomBytesWithoutCtrlZ(256, error);
        fake::scriptRead(input);
        fake::scriptReadError(error);
        EXPECT_EQ(runProgram(conversionLoop), status);
        EXPECT_EQ(failureCode, status);
        std::string out = fake::output(fake::outputHandle);
        ASSERT_GE(out.size(), 256u);
        EXPECT_EQ(out.substr(0, 256), translated(input));
        std::string report = out.substr(256);
        EXPECT_EQ(report.rfind("Runtime error " + std::to_string(status) + " at $", 0), 0u) << report;
    }
}

TEST_F(ConversionLoop, AFailedWriteEndsTheProgramWith101) {
    struct Case {
        const char* name;
        platform::Dword outputType;
        std::size_t inputSize;
        std::vector<std::uint32_t> writes;  // sizes asked, the failed one last before the report
    };
    const Case cases[] = {
        {"file", platform::fileTypeDisk, 300, {256}},
        {"console", platform::fileTypeChar, 10, {1}},
    };
    for (const Case& c : cases) {
        resetRuntimeState();
        fake::setFileType(fake::outputHandle, c.outputType);
        fake::scriptRead(randomBytesWithoutCtrlZ(c.inputSize, 3));
        fake::scriptWriteError(platform::errorNoData);
        EXPECT_EQ(runProgram(conversionLoop), 101u) << c.name;
        EXPECT_EQ(failureCode, 101) << c.name;
        std::vector<std::uint32_t> sizes = fake::writeSizes();
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes[0], c.writes[0]) << c.name;
        // The loop stopped at the failing statement: no further read.
        EXPECT_EQ(fake::readSizes().size(), c.name[0] == 'f' ? 2u : 1u) << c.name;
    }
}

namespace {

void makeStdinWriting() {
    stdinStream.mode = StreamMode::writing;
}

void readNothingMore(TextStream&) { pendingIoResult = 77; }

void failTheReadStatementEnd() { stdinStream.flushHandler = readNothingMore; }

}  // namespace

// Each check point is a failure location of its own, in the body's frame,
// which is the outermost one.
TEST_F(ConversionLoop, EveryCheckPointHasItsOwnAddress) {
    struct Case {
        const char* name;
        void (*prepare)();
        std::uint16_t code;
    };
    const Case cases[] = {
        {"after readChar", [] { fake::scriptRead("a"); fake::onRead(makeStdinWriting); }, 104},
        {"after endRead", [] { fake::scriptRead("a"); fake::onRead(failTheReadStatementEnd); }, 77},
        {"after writeChar", [] {
             fake::scriptRead(std::string(257, 'w'));
             fake::scriptWriteError(platform::errorDiskFull);
         }, 101},
        {"after endWrite", [] {
             fake::setFileType(fake::outputHandle, platform::fileTypeChar);
             fake::scriptRead("a");
             fake::scriptWriteError(platform::errorDiskFull);
         }, 101},
        {"after the loop", [] { fake::scriptReadError(platform::errorInvalidHandle); }, 6},
    };
    std::set<const void*> addresses;
    for (const Case& c : cases) {
        resetRuntimeState();
        c.prepare();
        EXPECT_EQ(runProgram(conversionLoop), c.code) << c.name;
        EXPECT_EQ(failureCode, c.code) << c.name;
        ASSERT_NE(failureAddress, nullptr) << c.name;
        addresses.insert(failureAddress);
        ASSERT_NE(failureFrame, nullptr) << c.name;
        // The body's frame is gone once the program has ended (Windows reuses
        // that stack to unwind the test's jump back), so its links are seen
        // through the report: exactly one caller line, the return address
        // into the start-up code, because the body's parent link is null.
        std::string output = fake::output(fake::outputHandle);
        std::size_t heading = output.find("Runtime error ");
        ASSERT_NE(heading, std::string::npos) << c.name;
        std::string report = output.substr(heading);
        std::size_t lines = 0;
        for (std::size_t at = report.find("\r\n"); at != std::string::npos;
             at = report.find("\r\n", at + 2))
            ++lines;
        EXPECT_EQ(lines, 4u) << c.name << ": " << report;
    }
    EXPECT_EQ(addresses.size(), 5u);
}

// The exit sequence writes what the buffer still holds; a refusal there
// loses those bytes and must not end the program as a success.
TEST_F(ConversionLoop, AFailedFinalFlushEndsWithItsCode) {
    struct Case {
        const char* name;
        std::size_t inputSize;
        int writesBefore;  // writes that succeed before the refused one
    };
    const Case cases[] = {
        {"all of a short input at exit", 44, 0},
        {"the rest of 300 bytes at exit", 300, 1},
    };
    for (const Case& c : cases) {
        resetRuntimeState();
        fake::scriptRead(randomBytesWithoutCtrlZ(c.inputSize, 9));
        for (int i = 0; i < c.writesBefore; ++i) fake::scriptWriteShort(256);
        fake::scriptWriteError(platform::errorDiskFull);
        EXPECT_EQ(runProgram(conversionLoop), 101u) << c.name;
        // No failure was recorded and no report tried: the output is broken.
        EXPECT_EQ(failureAddress, nullptr) << c.name;
        EXPECT_EQ(fake::writeSizes().size(), std::size_t(c.writesBefore + 1)) << c.name;
    }
}

// Input and output the same disk file: where the output would land at or
// ahead of the reads, or where a query that would show otherwise is
// refused, nothing is read, nothing goes into the file, the report goes to
// standard error and the program ends with 5; written behind the reads, or
// into another file, all is converted.
TEST_F(ConversionLoop, OutputThatWouldOverrunTheInputEndsBeforeAnyRead) {
    using fake::FileQuery;
    struct Case {
        const char* name;
        platform::FileIdentity output;
        std::uint64_t readAt, writeAt;
        bool appending;
        bool refused;
        int open = 2;  // the input's is 1
        std::vector<std::pair<FileQuery, platform::Dword>> refusals = {};
        platform::FileIdentity input = {7, 42};
    };
    const platform::FileIdentity file{7, 42};
    const platform::Dword denied = platform::errorAccessDenied;
    const Case cases[] = {
        {"appending", file, 0, 0, true, true},
        {"writing past the reads", file, 0, 1, false, true},
        {"writing far past the reads", file, 100, 5000, false, true},
        {"in place", file, 0, 0, false, false},
        {"one open of the file, one position", file, 0, 0, false, true, 1},
        {"behind the reads", file, 10, 0, false, false},
        {"another file on the volume", {7, 43}, 0, 0, true, false},
        // A loop device is its file from its offset on, its positions
        // counted from there; writes that begin past the input's range
        // reach nothing still to be read.
        {"in place, the output a loop device at 4096", {7, 42, 4096, 0}, 0, 0, false, true},
        {"in place, the input a loop device at 4096", file, 0, 0, false, false, 2, {}, {7, 42, 4096, 0}},
        {"two loop devices, the output's 10 bytes further on", {7, 42, 4096, 0}, 0, 0, false, true, 2, {},
         {7, 42, 4086, 0}},
        {"two loop devices at one offset", {7, 42, 4096, 0}, 0, 0, false, false, 2, {}, {7, 42, 4096, 0}},
        {"the output where the input's range ends", {7, 42, 4096, 0}, 0, 0, false, false, 2, {},
         {7, 42, 0, 4096}},
        {"the output a byte inside the input's range", {7, 42, 4095, 0}, 0, 0, false, true, 2, {},
         {7, 42, 0, 4096}},
        {"the input's range ended, the output appending", {7, 42, 4096, 0}, 0, 0, true, true, 2, {},
         {7, 42, 0, 4096}},
        {"one loop device through one open", {7, 42, 4096, 0}, 0, 0, false, true, 1, {}, {7, 42, 4096, 0}},
        {"the same index on another volume", {8, 42}, 0, 0, true, false},
        // An index without its volume (wine's handles from a Unix shell).
        {"the same index, the volume unknown", {platform::unknownVolume, 42}, 0, 0, true, true},
        {"another index, the volume unknown", {platform::unknownVolume, 43}, 0, 0, true, false},
        // Refused queries: what is not shown safe is refused.
        {"in place, the sharing unknown", file, 0, 0, false, true, 2, {{FileQuery::sharing, denied}}},
        {"behind the reads, the sharing unknown", file, 10, 0, false, false, 2,
         {{FileQuery::sharing, denied}}},
        {"in place, the positions unknown", file, 0, 0, false, true, 2,
         {{FileQuery::position, denied}}},
        // Nothing told of either end: not even the positions mean anything
        // (a loop device's count from an offset that only its identity
        // gives), and "no position" is no pipe where no status said so.
        {"another file, the identities unknown", {7, 43}, 0, 0, true, true, 2,
         {{FileQuery::identity, denied}}},
        {"another file in place, the identities unknown", {7, 43}, 0, 0, false, true, 2,
         {{FileQuery::identity, denied}}},
        {"no position, the identities unknown", file, 0, 0, true, true, 2,
         {{FileQuery::identity, denied}, {FileQuery::position, platform::errorInvalidFunction}}},
        {"no position, the same file", file, 0, 0, true, true, 2,
         {{FileQuery::position, platform::errorInvalidFunction}}},
    };
    const std::string input = "caf\x82";
    for (const Case& c : cases) {
        resetRuntimeState();
        fake::setDiskFile(fake::inputHandle, c.input, c.readAt, false, 1);
        fake::setDiskFile(fake::outputHandle, c.output, c.writeAt, c.appending, c.open);
        for (auto [query, error] : c.refusals) fake::refuseFileQuery(query, error);
        fake::scriptRead(input);
        EXPECT_EQ(runProgram(conversionLoop), c.refused ? 5u : 0u) << c.name;
        EXPECT_EQ(fake::callsOf(fake::CallKind::readFile).empty(), c.refused) << c.name;
        // The file's position is left where it was.
        EXPECT_EQ(fake::filePosition(fake::outputHandle), c.writeAt) << c.name;
        std::string output = fake::output(fake::outputHandle);
        std::string errors = fake::output(fake::errorHandle);
        // Where no identity can be read, standard error may be the file
        // too, and the report goes nowhere.
        bool identitiesKnown = true;
        for (auto [query, error] : c.refusals) identitiesKnown &= query != FileQuery::identity;
        if (c.refused) {
            EXPECT_EQ(output, "") << c.name;
            if (identitiesKnown)
                EXPECT_EQ(errors.rfind("Runtime error 5 at $", 0), 0u) << c.name << ": " << errors;
            else
                EXPECT_EQ(errors, "") << c.name;
        } else {
            EXPECT_EQ(output, translated(input)) << c.name;
            EXPECT_EQ(errors, "") << c.name;
        }
    }
}

// The guard believes only a query that succeeded: a handle is no disk file
// only where its identity query says so (errorInvalidFunction: its status
// was read and shows no stored bytes; errorInvalidHandle: none is open).
// Any other failure on either end, whatever its error, cannot tell, and
// the run is refused before anything is read, the file as it was; unless
// the other end was shown to be no disk file (a pipe), which no file can
// be. Every error the platform gives for a failed call is tried.
TEST_F(ConversionLoop, AnEndOfWhichNothingCouldBeToldIsRefused) {
    using fake::FileQuery;
    const platform::FileIdentity file{7, 42};
    const platform::Dword errors[] = {
        platform::errorFileNotFound, platform::errorAccessDenied, platform::errorNotReady,
        platform::errorWriteFault,   platform::errorReadFault,    platform::errorGenFailure,
        platform::errorSharingViolation, platform::errorInvalidParameter, platform::errorBrokenPipe,
        platform::errorDiskFull,     platform::errorFileTooLarge, platform::errorNoData,
        platform::errorMoreData,
    };
    struct Case {
        const char* name;
        platform::Handle unknown;  // the handle whose identity query fails
        bool outputAPipe;
        bool refused;
    };
    const Case cases[] = {
        {"the input unknown, the output the file in place", fake::inputHandle, false, true},
        {"the output unknown, the input the file", fake::outputHandle, false, true},
        {"both unknown", fake::everyHandle, false, true},
        {"the input unknown, the output a pipe", fake::inputHandle, true, false},
        // A pipe whose query failed as well is not told from a file.
        {"the output a pipe, every query refused", fake::everyHandle, true, true},
    };
    const std::string input = "caf\x82";
    for (const Case& c : cases) {
        for (platform::Dword error : errors) {
            resetRuntimeState();
            fake::setDiskFile(fake::inputHandle, file, 0, false, 1);
            if (!c.outputAPipe) fake::setDiskFile(fake::outputHandle, file, 0, false, 2);
            fake::refuseFileQuery(FileQuery::identity, error, c.unknown);
            fake::scriptRead(input);
            const std::string name = std::string(c.name) + ", error " + std::to_string(error);
            EXPECT_EQ(runProgram(conversionLoop), c.refused ? 5u : 0u) << name;
            EXPECT_EQ(fake::callsOf(fake::CallKind::readFile).empty(), c.refused) << name;
            EXPECT_EQ(fake::output(fake::outputHandle), c.refused ? "" : translated(input)) << name;
            // Standard error (a pipe here) is shown to be no disk file
            // unless its query failed too.
            const bool reportNowhere = c.unknown == fake::everyHandle;
            const std::string report = fake::output(fake::errorHandle);
            if (c.refused && !reportNowhere)
                EXPECT_EQ(report.rfind("Runtime error 5 at $", 0), 0u) << name << ": " << report;
            else
                EXPECT_EQ(report, "") << name;
        }
    }
}

// Converted in place, a run that fails later (a read that fails) must not
// write its report where the output stands, over bytes not yet read: it
// goes to standard error, or nowhere where that may be the file too, and
// the bytes converted before the failure are all written.
TEST_F(ConversionLoop, InPlaceTheReportOfALaterFailureStaysOutOfTheFile) {
    const platform::FileIdentity file{7, 42};
    struct Case {
        const char* name;
        platform::FileIdentity errors;
        bool errorsOpenedAsAFile;
        bool reportOnErrors;
    };
    const Case cases[] = {
        {"standard error elsewhere", {9, 9}, false, true},
        {"standard error another file", {7, 43}, true, true},
        {"standard error the file too", file, true, false},
    };
    const std::string piece(300, 'a');
    for (const Case& c : cases) {
        resetRuntimeState();
        fake::setDiskFile(fake::inputHandle, file, 0, false, 1);
        fake::setDiskFile(fake::outputHandle, file, 0, false, 2);
        if (c.errorsOpenedAsAFile) fake::setDiskFile(fake::errorHandle, c.errors, 0, false, 3);
        fake::scriptRead(piece);
        fake::scriptReadError(platform::errorReadFault);
        EXPECT_EQ(runProgram(conversionLoop), platform::errorReadFault + 131) << c.name;
        EXPECT_EQ(fake::output(fake::outputHandle), translated(piece)) << c.name;
        std::string errors = fake::output(fake::errorHandle);
        if (c.reportOnErrors)
            EXPECT_EQ(errors.rfind("Runtime error 161 at $", 0), 0u) << c.name << ": " << errors;
        else
            EXPECT_EQ(errors, "") << c.name;
    }
}

// Standard error the protected file as well (2>&1): the report has nowhere
// to go, and the status alone tells.
TEST_F(ConversionLoop, ARefusedRunWritesNothingIntoTheFileThroughStandardErrorEither) {
    const platform::FileIdentity file{7, 42};
    for (bool errorsUnknown : {false, true}) {
        resetRuntimeState();
        fake::setDiskFile(fake::inputHandle, file, 0, false, 1);
        fake::setDiskFile(fake::outputHandle, file, 0, true, 2);
        fake::setDiskFile(fake::errorHandle, errorsUnknown ? platform::FileIdentity{9, 9} : file, 0,
                          true, 2);
        if (errorsUnknown) fake::refuseFileQuery(fake::FileQuery::identity, platform::errorAccessDenied);
        fake::scriptRead("caf\x82");
        EXPECT_EQ(runProgram(conversionLoop), 5u) << errorsUnknown;
        EXPECT_TRUE(fake::callsOf(fake::CallKind::writeFile).empty()) << errorsUnknown;
        EXPECT_TRUE(fake::callsOf(fake::CallKind::readFile).empty()) << errorsUnknown;
    }
}

namespace {

// The ends of a run over files whose bytes the fake holds: the input's
// file, and in place the same file through an open of the output's own,
// else another file.
const platform::FileIdentity theFile{7, 42};
const platform::FileIdentity anotherFile{7, 43};

void filesOnBothEnds(const std::string& input, bool inPlace) {
    fake::setDiskFile(fake::inputHandle, theFile, 0, false, 1);
    fake::setDiskFile(fake::outputHandle, inPlace ? theFile : anotherFile, 0, false, 2);
    fake::setFileBytes(theFile, input);
    if (!inPlace) fake::setFileBytes(anotherFile, "");
}

bool isReport(const std::string& text, std::uint32_t code) {
    return text.rfind("Runtime error " + std::to_string(code) + " at $", 0) == 0 && text.size() >= 4 &&
           text.compare(text.size() - 4, 4, "\r\n\r\n") == 0;
}

}  // namespace

// A write that fails ends the output where it failed: the byte the
// program was storing when the drain failed is dropped, not written by the
// exit sequence where the failed block should have gone. To another file:
// the blocks before it, then the report; in place: converted up to the
// failed block's offset, as it was from there on, the report on standard
// error. Also where the write fails part way, or is short.
TEST_F(ConversionLoop, AFailedWriteEndsTheOutputWhereItFailed) {
    const std::string input = randomBytesWithoutCtrlZ(4000, 30);
    struct Failure {
        const char* name;
        void (*script)();
    };
    const Failure failures[] = {
        {"refused", [] { fake::scriptWriteError(platform::errorWriteFault); }},
        {"failed part way", [] { fake::scriptWriteError(platform::errorDiskFull, 100); }},
        {"short", [] { fake::scriptWriteShort(100); }},
    };
    for (bool inPlace : {false, true}) {
        for (int nth : {1, 2, 3, 5}) {
            for (const Failure& f : failures) {
                const std::string name = std::string(inPlace ? "in place" : "another file") + ", write " +
                                         std::to_string(nth) + ", " + f.name;
                resetRuntimeState();
                filesOnBothEnds(input, inPlace);
                for (int i = 1; i < nth; ++i) fake::scriptWriteShort(256);
                f.script();
                EXPECT_EQ(runProgram(conversionLoop), 101u) << name;
                const std::size_t written = 256 * std::size_t(nth - 1) + (f.name[0] == 'r' ? 0 : 100);
                const std::string converted = translated(input.substr(0, written));
                std::string errors = fake::output(fake::errorHandle);
                if (inPlace) {
                    EXPECT_TRUE(fake::fileBytes(theFile) == converted + input.substr(written)) << name;
                    EXPECT_TRUE(isReport(errors, 101)) << name << ": " << errors;
                } else {
                    std::string out = fake::fileBytes(anotherFile);
                    EXPECT_TRUE(out.compare(0, written, converted) == 0) << name;
                    EXPECT_TRUE(isReport(out.substr(std::min(written, out.size())), 101)) << name;
                    EXPECT_EQ(errors, "") << name;
                    EXPECT_TRUE(fake::fileBytes(theFile) == input) << name;
                }
                // One write per block and the report's, no write of a byte
                // after the failure.
                std::size_t outputWrites = 0;
                for (const fake::Call& call : fake::callsOf(fake::CallKind::writeFile))
                    outputWrites += call.handle == fake::outputHandle;
                EXPECT_EQ(outputWrites, std::size_t(nth) + (inPlace ? 0 : 1)) << name;
            }
        }
    }
}

// In place the report goes to standard error, and reaches it whatever
// happened to standard output: a read that fails leaves a block to write
// at the end, and that last write fails too. In the ordinary case the
// report shares standard output's handle, and a failure there leaves it
// unwritten.
TEST_F(ConversionLoop, InPlaceTheReportReachesStandardErrorWhateverHappenedToStandardOutput) {
    for (bool inPlace : {true, false}) {
        resetRuntimeState();
        const std::string input = randomBytesWithoutCtrlZ(300, 31);
        if (inPlace) {
            fake::setDiskFile(fake::inputHandle, theFile, 0, false, 1);
            fake::setDiskFile(fake::outputHandle, theFile, 0, false, 2);
        }
        fake::scriptRead(input);
        fake::scriptReadError(platform::errorReadFault);
        fake::scriptWriteShort(256);
        fake::scriptWriteError(platform::errorFileTooLarge);  // the last block, at the end
        EXPECT_EQ(runProgram(conversionLoop), 161u) << inPlace;
        EXPECT_EQ(fake::output(fake::outputHandle), translated(input.substr(0, 256))) << inPlace;
        std::string errors = fake::output(fake::errorHandle);
        if (inPlace)
            EXPECT_TRUE(isReport(errors, 161)) << errors;
        else
            EXPECT_EQ(errors, "");
    }
}

// After a Ctrl-Z, what the read brought past it is given back to a file;
// where the file's position cannot be set back, whoever reads on would
// miss those bytes: the run ends with the refusal's code, and its report
// after every byte before the Ctrl-Z. A pipe has no position to set: its
// run ends with 0.
TEST_F(ConversionLoop, ARefusedGiveBackAfterACtrlZIsAFailureAfterTheWholeOutput) {
    struct Case {
        const char* name;
        bool file;
        platform::Dword refusal;  // 0: none
        std::uint32_t status;
    };
    const Case cases[] = {
        {"a file", true, 0, 0},
        {"a file, the move refused", true, platform::errorAccessDenied, 5},
        {"a file, the move invalid", true, platform::errorInvalidParameter, 87},
        {"a pipe", false, 0, 0},
    };
    std::string input = randomBytesWithoutCtrlZ(600, 32);
    input[300] = 0x1A;
    const std::string converted = translated(input.substr(0, 300));
    for (const Case& c : cases) {
        resetRuntimeState();
        if (c.file) {
            fake::setDiskFile(fake::inputHandle, theFile, 0, false, 1);
            fake::setFileBytes(theFile, input);
        } else {
            fake::scriptRead(input);
        }
        if (c.refusal != 0) fake::refuseFileQuery(fake::FileQuery::positionMove, c.refusal);
        EXPECT_EQ(runProgram(conversionLoop), c.status) << c.name;
        std::string out = fake::output(fake::outputHandle);
        EXPECT_TRUE(out.compare(0, 300, converted) == 0) << c.name;
        if (c.status == 0)
            EXPECT_EQ(out.size(), 300u) << c.name;
        else
            EXPECT_TRUE(isReport(out.substr(300), c.status)) << c.name;
        if (c.file) EXPECT_EQ(fake::filePosition(fake::inputHandle), c.refusal == 0 ? 301u : 512u) << c.name;
    }
}
