// The run that the body moves at once must do exactly what the plain steps
// do for its bytes: the same OS calls with the same sizes, the same output,
// the same end at the same check point.
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "filter/conversion_loop.h"
#include "filter/conversion_table.h"
#include "platform/lookup_words.h"
#include "runtime/runtime.h"
#include "streams/translated_run.h"
#include "streams/same_file.h"
#include "tests/unit/stream_fixture.h"

namespace {

// The check point at which the plain steps failed: 1 after readChar, 2
// after endRead, 3 after writeChar, 4 after endWrite, 5 after the loop.
int plainFailurePoint = 0;

#define PLAIN_CHECK(point)                                   \
    do {                                                     \
        if (pendingIoResult != 0) plainFailurePoint = point; \
        checkIoResult();                                     \
    } while (0)

// The body's twelve steps, one byte at a time, with no run.
void plainSteps() {
    initRuntime();
    while (!atEnd(stdinStream)) {
        readChar(stdinStream, currentChar);
        PLAIN_CHECK(1);
        endRead(stdinStream);
        PLAIN_CHECK(2);
        writeChar(0, stdoutStream, translate(currentChar));
        PLAIN_CHECK(3);
        endWrite(stdoutStream);
        PLAIN_CHECK(4);
    }
    PLAIN_CHECK(5);
    finishProgram();
}

// What a run shows from outside.
struct Outcome {
    std::uint32_t status;
    std::vector<fake::Call> calls;
    std::string converted;  // standard output up to the report
    std::string reportStart;
    std::uint16_t failureCode;
    int failurePoint;
    std::uint8_t lastChar;
};

bool sameCalls(const std::vector<fake::Call>& a, const std::vector<fake::Call>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const fake::Call& x, const fake::Call& y) {
        return x.kind == y.kind && x.handle == y.handle && x.size == y.size && x.done == y.done;
    });
}

// A random input and I/O script, played the same way for each program.
struct Script {
    std::vector<std::string> pieces;
    platform::Dword readError;  // 0: the input just ends
    std::string readErrorBytes;  // what the failed read still delivers
    platform::Dword outputType;
    int failingWrite;  // index of the write that goes wrong; -1: none
    bool writeRefused;
    std::uint32_t accepted;

    void play() const {
        fake::setFileType(fake::outputHandle, outputType);
        for (const std::string& piece : pieces) fake::scriptRead(piece);
        if (readError != 0) fake::scriptReadError(readError, readErrorBytes);
        for (int i = 0; i < failingWrite; ++i) fake::scriptWriteShort(0xFFFFFFFFu);
        if (failingWrite >= 0) {
            if (writeRefused)
                fake::scriptWriteError(platform::errorNoData, accepted);
            else
                fake::scriptWriteShort(accepted);
        }
    }
};

Script randomScript(std::mt19937& random) {
    auto below = [&random](unsigned n) { return unsigned(random() % n); };
    Script script{};
    std::size_t size = below(4) == 0 ? below(40) : below(1600);
    std::string input;
    for (std::size_t i = 0; i < size; ++i) input.push_back(char(random()));
    // Mostly no Ctrl-Z, so that the run reaches the buffer ends; sometimes
    // one or more anywhere.
    for (char& c : input)
        if (c == 0x1A) c = 0x1B;
    if (!input.empty() && below(3) == 0)
        for (unsigned n = 1 + below(2); n > 0; --n) input[below(unsigned(input.size()))] = 0x1A;
    // Pieces as a pipe delivers them, or whole blocks as a file does.
    bool shortReads = below(2) == 0;
    for (std::size_t at = 0; at < input.size();) {
        std::size_t length = shortReads ? 1 + below(300) : input.size() - at;
        script.pieces.push_back(input.substr(at, length));
        at += length;
    }
    const platform::Dword readErrors[] = {0, 0, platform::errorBrokenPipe, platform::errorInvalidHandle,
                                          platform::errorReadFault, platform::errorMoreData};
    script.readError = readErrors[below(6)];
    // A message longer than the read: delivered in part, and failed.
    if (script.readError == platform::errorMoreData) {
        script.readErrorBytes = std::string(1 + below(256), 'm');
        if (below(3) == 0) script.readErrorBytes[0] = 0x1A;
    }
    const platform::Dword types[] = {platform::fileTypeDisk, platform::fileTypePipe,
                                     platform::fileTypeChar};
    script.outputType = types[below(3)];
    script.failingWrite = below(2) == 0 ? -1 : int(below(script.outputType == platform::fileTypeChar ? 40 : 7));
    script.writeRefused = below(2) == 0;
    script.accepted = below(3) == 0 ? 0 : below(256);
    return script;
}

Outcome run(void (*body)(), const Script& script) {
    resetRuntimeState();
    currentChar = 0;
    plainFailurePoint = 0;
    script.play();
    Outcome outcome{};
    outcome.status = runProgram(body);
    outcome.calls = fake::calls();
    std::string out = fake::output(fake::outputHandle);
    // The report follows the converted bytes, in a flush of its own; its
    // addresses differ between the two programs, its code does not.
    std::size_t report = failureAddress == nullptr ? out.npos : out.rfind("Runtime error ");
    outcome.converted = out.substr(0, report);
    if (report != out.npos) outcome.reportStart = out.substr(report, out.find(" at $", report) - report);
    outcome.failureCode = failureCode;
    outcome.lastChar = currentChar;
    return outcome;
}

// Which check point each failure address of the body stands for, learned
// from runs that can only fail at that point.
std::map<const void*, int> bodyCheckPoints() {
    struct Calibration {
        int point;
        Script script;
    };
    const Calibration calibrations[] = {
        {1, {{}, platform::errorMoreData, "m", platform::fileTypeDisk, -1, false, 0}},
        {3, {{std::string(300, 'a')}, 0, {}, platform::fileTypeDisk, 0, true, 0}},
        {4, {{"a"}, 0, {}, platform::fileTypeChar, 0, true, 0}},
        {5, {{}, platform::errorInvalidHandle, {}, platform::fileTypeDisk, -1, false, 0}},
    };
    std::map<const void*, int> points;
    for (const Calibration& c : calibrations) {
        run(conversionLoop, c.script);
        points[failureAddress] = c.point;
    }
    return points;
}

// A test through each look-up of translateBytes that this program has:
// the byte-by-byte one ("bytes"), the widest the processor allows
// ("vector"), and where the program has more than one (vectorLookupForms),
// each beneath the widest alone ("narrow", "narrower", "narrowest"). A
// processor may lack any of them: that test is then skipped, naming what
// it lacks.
enum class Lookup { bytes, vector, narrow, narrower, narrowest };

template <class Base>
class EachLookup : public Base, public ::testing::WithParamInterface<Lookup> {
protected:
    void SetUp() override {
        Base::SetUp();
        const Lookup lookup = this->GetParam();
        const VectorLookupForms forms = vectorLookupForms();
        if (!allowVectorLookup(lookup != Lookup::bytes) && lookup != Lookup::bytes)
            GTEST_SKIP() << "this processor has no " << forms.needs[forms.count - 1];
        const int steps = int(lookup) - int(Lookup::vector);
        if (steps > 0 && !preferNarrowLookup(steps))
            GTEST_SKIP() << "this processor has no " << forms.needs[steps];
    }
    void TearDown() override {
        preferNarrowLookup(0);
        allowVectorLookup(true);
        Base::TearDown();
    }
};

std::string lookupName(const ::testing::TestParamInfo<Lookup>& info) {
    const char* names[] = {"bytes", "vector", "narrow", "narrower", "narrowest"};
    return names[int(info.param)];
}

// The look-ups of this program, as the tests' parameters.
std::vector<Lookup> lookupsOfThisProgram() {
    std::vector<Lookup> lookups{Lookup::bytes, Lookup::vector};
    for (int steps = 1; steps < vectorLookupForms().count && steps <= 3; ++steps)
        lookups.push_back(Lookup(int(Lookup::vector) + steps));
    return lookups;
}

const auto eachLookup = ::testing::ValuesIn(lookupsOfThisProgram());

}  // namespace

using TranslatedRun = EachLookup<StreamTest>;
INSTANTIATE_TEST_SUITE_P(, TranslatedRun, eachLookup, lookupName);

TEST_P(TranslatedRun, TheBodyDoesWhatThePlainStepsDo) {
    const std::map<const void*, int> points = bodyCheckPoints();
    ASSERT_EQ(points.size(), 4u) << "two check points share an address";
    std::mt19937 random(20261218);  // fixed, so that a failure repeats
    for (int round = 0; round < 400; ++round) {
        Script script = randomScript(random);
        Outcome plain = run(plainSteps, script);
        plain.failurePoint = plainFailurePoint;
        Outcome body = run(conversionLoop, script);
        auto point = points.find(failureAddress);
        body.failurePoint = point == points.end() ? (failureAddress == nullptr ? 0 : -1) : point->second;

        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(body.status, plain.status);
        EXPECT_TRUE(sameCalls(body.calls, plain.calls));
        EXPECT_EQ(body.converted, plain.converted);
        EXPECT_EQ(body.reportStart, plain.reportStart);
        EXPECT_EQ(body.failureCode, plain.failureCode);
        EXPECT_EQ(body.failurePoint, plain.failurePoint);
        EXPECT_EQ(body.lastChar, plain.lastChar);
        if (HasFailure()) break;
    }
}

namespace {

// A stream pair ready for a run: count unread input bytes, the output
// holding outputHeld bytes.
void prepareRun(const std::string& input, std::int32_t outputHeld) {
    initStandardStreams();
    std::memcpy(stdinStream.bufferPtr, input.data(), input.size());
    stdinStream.bufferEnd = std::int32_t(input.size());
    stdoutStream.bufferPos = outputHeld;
}

}  // namespace

// Where a run hands back to the steps, and which refills and drains it
// makes on the way: those that the steps would make, and no other.
TEST_P(TranslatedRun, HandsBackAtTheStepThatComesNext) {
    struct Case {
        const char* name;
        std::string input;
        std::int32_t outputHeld;
        void (*change)();
        RunEnd end;
        std::int32_t inputPos;  // afterwards
        std::int32_t outputPos;
        std::uint16_t pending;
        std::vector<std::uint32_t> reads;  // sizes asked for
        std::vector<std::uint32_t> writes;
    };
    const Case cases[] = {
        {"the buffered bytes, then the end of the input", "abcdef", 0, [] {}, RunEnd::atInputEnd, 0, 6, 0, {256}, {}},
        {"up to Ctrl-Z", "ab\x1A" "cd", 0, [] {}, RunEnd::atTest, 2, 2, 0, {}, {}},
        {"Ctrl-Z first", "\x1A" "cd", 0, [] {}, RunEnd::atTest, 0, 0, 0, {}, {}},
        // The byte after a full output is a Ctrl-Z: no write statement
        // comes, so no drain either.
        {"Ctrl-Z after the output is full", "ab\x1A", 254, [] {}, RunEnd::atTest, 2, 256, 0, {}, {}},
        {"a full output, drained before the next byte", "abcdef", 256, [] {}, RunEnd::atInputEnd, 0, 6, 0,
         {256}, {256}},
        {"across refills and drains", std::string(200, 'x'), 100,
         [] {
             fake::scriptRead(std::string(256, 'y'));
             fake::scriptRead(std::string(100, 'z'));
             fake::scriptRead("\x1A");
         },
         RunEnd::atTest, 0, 144, 0, {256, 256, 256}, {256, 256}},
        // The test, made again, finds the Ctrl-Z without a read.
        {"a refill that brings a Ctrl-Z first", "ab", 0, [] { fake::scriptRead("\x1A" "cd"); },
         RunEnd::atTest, 0, 2, 0, {256}, {}},
        {"a refill that brings a Ctrl-Z first and fails", "ab", 0,
         [] { fake::scriptReadError(platform::errorMoreData, "\x1A" "cd"); }, RunEnd::atInputEnd, 0, 2,
         platform::errorMoreData, {256}, {}},
        {"a refill that fails", "ab", 0, [] { fake::scriptReadError(platform::errorReadFault); },
         RunEnd::atInputEnd, 0, 2, platform::errorReadFault + 131, {256}, {}},
        {"a refill that delivers and fails", "ab", 0, [] { fake::scriptReadError(platform::errorMoreData, "xy"); },
         RunEnd::atRead, 0, 2, platform::errorMoreData, {256}, {}},
        // The byte is read, and dropped: nothing more goes where the
        // write failed.
        {"a drain that fails", "abc", 256, [] { fake::scriptWriteError(platform::errorNoData); },
         RunEnd::atWriteCheck, 1, 0, ioWriteFailed, {}, {256}},
        {"a short drain", "abc", 256, [] { fake::scriptWriteShort(100); }, RunEnd::atWriteCheck, 1, 0,
         ioWriteFailed, {}, {256}},
        {"code pending", "abc", 0, [] { pendingIoResult = 101; }, RunEnd::atTest, 0, 0, 101, {}, {}},
        {"console output", "abc", 0, [] { stdoutStream.flushHandler = drainBuffer; }, RunEnd::atTest, 0, 0, 0, {},
         {}},
        {"read statement end handler", "abc", 0, [] { stdinStream.flushHandler = drainBuffer; }, RunEnd::atTest, 0,
         0, 0, {}, {}},
        {"input not reading", "abc", 0, [] { stdinStream.mode = StreamMode::closed; }, RunEnd::atTest, 0, 0, 0, {},
         {}},
        {"output not writing", "abc", 0, [] { stdoutStream.mode = StreamMode::reading; }, RunEnd::atTest, 0, 0, 0,
         {}, {}},
    };
    for (const Case& c : cases) {
        resetRuntimeState();
        prepareRun(c.input, c.outputHeld);
        stdinStream.transferHandler = fillBuffer;  // past the first refill
        c.change();
        std::uint8_t last = 0x55;
        EXPECT_EQ(translateRun(stdinStream, stdoutStream, ConversionTable, last), c.end) << c.name;
        EXPECT_EQ(stdinStream.bufferPos, c.inputPos) << c.name;
        EXPECT_EQ(stdoutStream.bufferPos, c.outputPos) << c.name;
        EXPECT_EQ(pendingIoResult, c.pending) << c.name;
        EXPECT_EQ(fake::readSizes(), c.reads) << c.name;
        EXPECT_EQ(fake::writeSizes(), c.writes) << c.name;
    }
}

// What a run leaves in the buffers and in the last byte read is what the
// steps would leave: every byte through the table, the last one read.
TEST_P(TranslatedRun, MovesEveryByteThroughTheTable) {
    resetRuntimeState();
    std::string input;
    for (int i = 0; i < 700; ++i) {
        const std::uint8_t byte = std::uint8_t(i * 7 + 3);
        input.push_back(char(byte == ctrlZ ? 0x1B : byte));
    }
    prepareRun(input.substr(0, 256), 10);
    stdinStream.transferHandler = fillBuffer;
    fake::scriptRead(input.substr(256));
    fake::scriptRead("\x1A");
    std::uint8_t last = 0;
    ASSERT_EQ(translateRun(stdinStream, stdoutStream, ConversionTable, last), RunEnd::atTest);
    EXPECT_EQ(last, std::uint8_t(input.back()));
    std::string expected;
    for (char c : input) expected.push_back(char(ConversionTable[std::uint8_t(c)]));
    std::string written = fake::output(fake::outputHandle) + bytesOf(stdoutStream);
    EXPECT_EQ(written.substr(10), expected);
}

namespace {

int slotRefills = 0;
int slotDrains = 0;
void countedFill(TextStream& stream) {
    ++slotRefills;
    fillBuffer(stream);
}
void countedDrain(TextStream& stream) {
    ++slotDrains;
    drainBuffer(stream);
}

}  // namespace

// The run calls fillBuffer and drainBuffer by name only while both slots
// hold them: any other routine in a slot is called through it for every
// refill or drain, and a slot that comes to hold fillBuffer during the run
// (the first refill's routine puts it there) is then taken by name. The
// calls, the bytes and the end stay those of the plain routines.
TEST_P(TranslatedRun, CallsWhatTheSlotsHold) {
    struct Case {
        const char* name;
        StreamHandler fill;
        StreamHandler drain;
        int slotRefills;
        int slotDrains;
    };
    const Case cases[] = {
        {"both by name", fillBuffer, drainBuffer, 0, 0},
        {"both through their slots", countedFill, countedDrain, 3, 2},
        {"the input through its slot", countedFill, drainBuffer, 3, 0},
        {"the output through its slot", fillBuffer, countedDrain, 0, 2},
        {"the first refill's routine, then by name", fillFirstBuffer, drainBuffer, 0, 0},
    };
    std::string input = std::string(200, 'x') + std::string(256, 'y') + std::string(100, 'z');
    std::string expected;
    for (char c : input) expected.push_back(char(ConversionTable[std::uint8_t(c)]));
    for (const Case& c : cases) {
        resetRuntimeState();
        prepareRun(input.substr(0, 200), 100);
        std::string held(100, '\0');
        std::memcpy(held.data(), stdoutStream.bufferPtr, 100);
        stdinStream.transferHandler = c.fill;
        stdoutStream.transferHandler = c.drain;
        fake::scriptRead(input.substr(200, 256));
        fake::scriptRead(input.substr(456));
        fake::scriptRead("\x1A");
        slotRefills = slotDrains = 0;
        std::uint8_t last = 0;
        EXPECT_EQ(translateRun(stdinStream, stdoutStream, ConversionTable, last), RunEnd::atTest) << c.name;
        EXPECT_EQ(slotRefills, c.slotRefills) << c.name;
        EXPECT_EQ(slotDrains, c.slotDrains) << c.name;
        EXPECT_EQ(fake::readSizes(), (std::vector<std::uint32_t>{256, 256, 256})) << c.name;
        EXPECT_EQ(fake::writeSizes(), (std::vector<std::uint32_t>{256, 256})) << c.name;
        EXPECT_EQ(stdinStream.bufferPos, 0) << c.name;
        EXPECT_EQ(last, std::uint8_t('z')) << c.name;
        EXPECT_EQ(fake::output(fake::outputHandle) + bytesOf(stdoutStream), held + expected) << c.name;
        if (c.fill == fillFirstBuffer) EXPECT_EQ(stdinStream.transferHandler, &fillBuffer) << c.name;
    }
}

namespace {

// Routines for the slots that change what the steps do, on their second
// call: the run must then go on as the steps would.
enum class Change { none, outputToConsole, inputClosed, outputClosed, inputStatementEnds };
Change fillChange = Change::none;
Change drainChange = Change::none;
int changingFills = 0;
int changingDrains = 0;
int readStatementEnds = 0;

void noteReadStatementEnd(TextStream&) { ++readStatementEnds; }

void make(Change change) {
    switch (change) {
    case Change::none: break;
    case Change::outputToConsole: stdoutStream.flushHandler = drainBuffer; break;
    case Change::inputClosed: stdinStream.mode = StreamMode::closed; break;
    case Change::outputClosed: stdoutStream.mode = StreamMode::closed; break;
    case Change::inputStatementEnds: stdinStream.flushHandler = noteReadStatementEnd; break;
    }
}
void changingFill(TextStream& stream) {
    fillBuffer(stream);
    if (++changingFills == 2) make(fillChange);
}
void changingDrain(TextStream& stream) {
    drainBuffer(stream);
    if (++changingDrains == 2) make(drainChange);
}
// After the first read (inside the first refill's routine, which has put
// fillBuffer in its slot by then): both slots get the changing routines.
void putChangingRoutines() {
    if (stdinStream.transferHandler != fillBuffer) return;
    stdinStream.transferHandler = changingFill;
    stdoutStream.transferHandler = changingDrain;
}

}  // namespace

// A routine in a slot may change a stream's mode or its statement-end
// handler in the middle of a run; from there the body does what the plain
// steps do: every statement then drained at its end, or the next read or
// write refused.
TEST_P(TranslatedRun, GoesOnAsTheStepsWhereASlotRoutineChangesTheStreams) {
    struct Case {
        const char* name;
        Change fill;
        Change drain;
        std::uint32_t status;  // of the plain steps, which the body must match
    };
    const Case cases[] = {
        {"a refill puts a statement-end handler on the output", Change::outputToConsole, Change::none, 0},
        {"a refill closes the input", Change::inputClosed, Change::none, ioNotOpen},
        {"a refill closes the output", Change::outputClosed, Change::none, ioNotOpen},
        {"a refill puts a statement-end handler on the input", Change::inputStatementEnds, Change::none, 0},
        {"a drain puts a statement-end handler on the input", Change::none, Change::inputStatementEnds, 0},
        {"a drain puts a statement-end handler on the output", Change::none, Change::outputToConsole, 0},
        {"a drain closes the input", Change::none, Change::inputClosed, ioNotOpen},
        {"a drain closes the output", Change::none, Change::outputClosed, ioNotOpen},
    };
    Script script{};
    for (int i = 0; i < 12; ++i) script.pieces.push_back(std::string(256, char('a' + i)));
    script.outputType = platform::fileTypeDisk;
    script.failingWrite = -1;
    for (const Case& c : cases) {
        fillChange = c.fill;
        drainChange = c.drain;
        changingFills = changingDrains = readStatementEnds = 0;
        Outcome plain = [&] {
            resetRuntimeState();
            fake::onRead(putChangingRoutines);
            currentChar = 0;
            script.play();
            Outcome o{};
            o.status = runProgram(plainSteps);
            o.calls = fake::calls();
            o.converted = fake::output(fake::outputHandle);
            o.lastChar = currentChar;
            return o;
        }();
        const int plainStatementEnds = readStatementEnds;
        changingFills = changingDrains = readStatementEnds = 0;
        Outcome body = [&] {
            resetRuntimeState();
            fake::onRead(putChangingRoutines);
            currentChar = 0;
            script.play();
            Outcome o{};
            o.status = runProgram(conversionLoop);
            o.calls = fake::calls();
            o.converted = fake::output(fake::outputHandle);
            o.lastChar = currentChar;
            return o;
        }();
        SCOPED_TRACE(c.name);
        ASSERT_GE(changingFills + changingDrains, 2) << "the change was never made";
        EXPECT_EQ(plain.status, c.status);
        EXPECT_EQ(body.status, plain.status);
        EXPECT_EQ(fake::callsOf(fake::CallKind::writeFile).size(),
                  std::size_t(std::count_if(plain.calls.begin(), plain.calls.end(), [](const fake::Call& call) {
                      return call.kind == fake::CallKind::writeFile;
                  })));
        EXPECT_TRUE(sameCalls(body.calls, plain.calls));
        EXPECT_TRUE(body.converted.substr(0, body.converted.find("Runtime error ")) ==
                    plain.converted.substr(0, plain.converted.find("Runtime error ")))
            << "the converted bytes differ";
        EXPECT_EQ(body.lastChar, plain.lastChar);
        EXPECT_EQ(readStatementEnds, plainStatementEnds);
    }
}

namespace {

// Tables of every kind the look-up plans for: halves left alone, a few
// bytes changed in a half, just too many for that, a whole half changed,
// everything changed.
struct LookupTable {
    const char* name;
    std::uint8_t entries[256];
};

const std::vector<LookupTable>& lookupTables() {
    static const std::vector<LookupTable> tables = [] {
        std::vector<LookupTable> made;
        auto add = [&](const char* name, auto entry) {
            LookupTable table{name, {}};
            for (int i = 0; i < 256; ++i) table.entries[i] = std::uint8_t(entry(i));
            made.push_back(table);
        };
        add("the conversion table", [](int i) { return ConversionTable[i]; });
        add("identity", [](int i) { return i; });
        add("two bytes in each half, at the edges", [](int i) {
            return i == 0x00 ? 0x41 : i == 0x7F ? 0x20 : i == 0x80 ? 0xFF : i == 0xFF ? 0x00 : i;
        });
        add("three bytes in each half", [](int i) {
            return i == 0x01 || i == 0x41 || i == 0x7E || i == 0x81 || i == 0xC1 || i == 0xFE ? i ^ 0x20 : i;
        });
        add("four bytes in the high half", [](int i) { return i >= 0xF0 && i < 0xF4 ? 0x30 + i % 16 : i; });
        add("five bytes in the high half", [](int i) { return i >= 0xF0 && i < 0xF5 ? 0x30 + i % 16 : i; });
        add("the low half reversed", [](int i) { return i < 128 ? 127 - i : i; });
        std::mt19937 random(1252);
        std::vector<int> shuffled(256);
        for (int i = 0; i < 256; ++i) shuffled[i] = i;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        add("a random permutation", [&](int i) { return shuffled[i]; });
        return made;
    }();
    return tables;
}

}  // namespace

using TranslateBytes = EachLookup<::testing::Test>;
INSTANTIATE_TEST_SUITE_P(, TranslateBytes, eachLookup, lookupName);

// Every length a run can have, at several offsets, so that both the wide
// look-up with its overlapping last vector and the plain loop are covered,
// through every kind of table; the bytes around the destination stay. The
// short runs come twice: before a longer run of the table and after it
// (where the look-up plans for a table, the second go through the plan).
TEST_P(TranslateBytes, LooksUpEveryByteOfEveryLengthThroughEveryKindOfTable) {
    std::uint8_t source[300];
    for (int i = 0; i < 300; ++i) source[i] = std::uint8_t(i * 7 + 3);  // every byte value
    for (const LookupTable& table : lookupTables()) {
        for (std::int32_t length = 0; length <= 256 + 32; ++length) {
            const std::int32_t count = length <= 256 ? length : length - 257;
            for (std::int32_t offset : {0, 1, 31}) {
                if (offset + count > 300) continue;
                std::uint8_t out[300];
                std::memset(out, 0xEE, sizeof out);
                ASSERT_EQ(translateBytes(out + 1, source + offset, count, table.entries, noStopByte), count)
                    << table.name << " " << count;
                ASSERT_EQ(out[0], 0xEE) << table.name << " " << count;
                for (std::int32_t i = 0; i < count; ++i)
                    ASSERT_EQ(out[1 + i], table.entries[source[offset + i]]) << table.name << " " << count << " " << i;
                ASSERT_EQ(out[1 + count], 0xEE) << table.name << " " << count;
            }
        }
    }
}

// The look-up ends before the first stop byte, wherever it lies in the
// run (in each vector of 16 and of 32 bytes of a whole buffer, at its
// edges), and the bytes before it are looked up; without a stop byte, no
// byte value stops it (0xFF included). A short run comes before the longer
// ones and after them, when the table may have a plan.
TEST_P(TranslateBytes, EndsBeforeTheFirstStopByte) {
    std::uint8_t plain[256];
    for (int i = 0; i < 256; ++i) plain[i] = std::uint8_t(i * 7 + 3) == ctrlZ ? 0x1B : std::uint8_t(i * 7 + 3);
    for (const LookupTable& table : lookupTables()) {
        for (std::int32_t count : {5, 40, 255, 256, 31}) {
            for (std::int32_t at : {0, 1, 4, 16, 31, 32, 33, 48, 64, 80, 100, 112, 128, 144, 160, 176, 192, 208,
                                    223, 224, 240, 254, 255}) {
                std::uint8_t source[256];
                std::memcpy(source, plain, sizeof source);
                source[at] = ctrlZ;
                if (at + 7 < 256) source[at + 7] = ctrlZ;
                std::uint8_t out[257];
                std::memset(out, 0xEE, sizeof out);
                const std::int32_t expected = at < count ? at : count;
                ASSERT_EQ(translateBytes(out, source, count, table.entries, ctrlZ), expected)
                    << table.name << " " << count << " " << at;
                for (std::int32_t i = 0; i < expected; ++i)
                    ASSERT_EQ(out[i], table.entries[source[i]]) << table.name << " " << count << " " << at;
                ASSERT_EQ(out[count], 0xEE) << table.name << " " << count << " " << at;
            }
        }
        std::uint8_t ones[64];
        std::memset(ones, 0xFF, sizeof ones);
        std::uint8_t out[64];
        for (std::int32_t count : {5, 64})
            EXPECT_EQ(translateBytes(out, ones, count, table.entries, noStopByte), count) << table.name;
        for (std::int32_t count : {5, 64})
            EXPECT_EQ(translateBytes(out, ones, count, table.entries, 0xFF), 0) << table.name;
    }
}

// A run may be longer than a buffer (the look-ups take any count, IBM Z's
// in pieces of 256 bytes): every byte up to the first stop byte, wherever
// it lies against those pieces.
TEST_P(TranslateBytes, TakesRunsLongerThanABuffer) {
    std::uint8_t source[700];
    for (int i = 0; i < 700; ++i) source[i] = std::uint8_t(i * 7 + 3) == ctrlZ ? 0x1B : std::uint8_t(i * 7 + 3);
    for (const LookupTable& table : lookupTables()) {
        for (std::int32_t count : {257, 300, 511, 512, 513, 600}) {
            for (std::int32_t at : {-1, 0, 255, 256, 257, 300, 511, 512, 599}) {
                std::uint8_t run[700];
                std::memcpy(run, source, sizeof run);
                if (at >= 0) run[at] = ctrlZ;
                std::uint8_t out[701];
                std::memset(out, 0xEE, sizeof out);
                const std::int32_t expected = at >= 0 && at < count ? at : count;
                ASSERT_EQ(translateBytes(out, run, count, table.entries, ctrlZ), expected)
                    << table.name << " " << count << " " << at;
                for (std::int32_t i = 0; i < expected; ++i)
                    ASSERT_EQ(out[i], table.entries[run[i]]) << table.name << " " << count << " " << at << " " << i;
                ASSERT_EQ(out[count], 0xEE) << table.name << " " << count << " " << at;
            }
        }
    }
}

// The word loop (platform/lookup_words.h) on every processor, whichever
// look-up translateBytes takes there, so that big-endian IBM Z runs it
// too: its mask of the bytes before a run counts from the other end of a
// word. The run at every place in a word and of every length up to a few
// words, the stop byte at every place in it; and stop bytes just outside
// the run (before it in its first word, after it in its last), which the
// search's words hold and the run must not take, with stop ^ 1 as the
// run's first byte, which the borrow from a zero byte below it flags too.
TEST(WordLoop, EndsBeforeTheFirstStopByteAtEveryPlaceOfTheRun) {
    constexpr std::uint8_t borrowed = ctrlZ ^ 1;
    std::uint8_t plain[160];
    for (int i = 0; i < 160; ++i) {
        const std::uint8_t byte = std::uint8_t(i * 7 + 3);
        plain[i] = byte == ctrlZ || byte == borrowed ? 0x41 : byte;
    }
    for (int offset = 0; offset < 16; ++offset) {
        for (std::int32_t count = 0; count <= 100; ++count) {
            for (std::int32_t at = -1; at < count; ++at) {  // -1: no stop byte in the run
                alignas(16) std::uint8_t source[160];
                std::memcpy(source, plain, sizeof source);
                if (offset > 0) source[offset - 1] = ctrlZ;
                source[offset + count] = ctrlZ;
                if (count > 0 && at != 0) source[offset] = borrowed;
                if (at >= 0) source[offset + at] = ctrlZ;
                const std::int32_t expected = at >= 0 ? at : count;
                std::uint8_t out[161];
                std::memset(out, 0xEE, sizeof out);
                ASSERT_EQ(lookupWords(out, source + offset, count, ConversionTable, ctrlZ), expected)
                    << offset << " " << count << " " << at;
                for (std::int32_t i = 0; i < expected; ++i)
                    ASSERT_EQ(out[i], ConversionTable[source[offset + i]]) << offset << " " << count << " " << at;
                ASSERT_EQ(out[count], 0xEE) << offset << " " << count << " " << at;
                // Without a stop byte, every byte of the run.
                std::memset(out, 0xEE, sizeof out);
                ASSERT_EQ(lookupWords(out, source + offset, count, ConversionTable, noStopByte), count);
                for (std::int32_t i = 0; i < count; ++i)
                    ASSERT_EQ(out[i], ConversionTable[source[offset + i]]) << offset << " " << count << " " << at;
                ASSERT_EQ(out[count], 0xEE) << offset << " " << count << " " << at;
            }
        }
    }
}
