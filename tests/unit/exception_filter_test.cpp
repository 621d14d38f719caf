// The exception filter over synthetic exception records.
#include "platform/exception_status.h"
#include "platform/processor_test_facts.h"
#include "runtime/exception_filter.h"
#include "runtime/processor_probe.h"
#include "runtime/runtime.h"
#include "tests/unit/stream_fixture.h"

namespace {

// Made-up exception records go through exceptionFilter, and the tests check the verdict it
// returns, the registers it rewrites in the record and the entry it pushes on faultStack. An
// accepted fault is resumed at faultContinuation, which takes its entry back with takeFaultRecord;
// a refused probe or a faulting prefetch resumes without an entry. The depth in faultDepth carries
// over from call to call, so loops that look at slot 0 start each case at depth zero. The last
// test runs whole programs to see the filter installed and removed.
constexpr std::uintptr_t faultingInstruction = 0x401234;
constexpr std::uintptr_t faultingStack = 0x7000;
constexpr std::uintptr_t faultingFrame = 0x7100;

// The values are given by position: status, instruction, stack, frame. The filter changes the
// record in place, so each call to it needs a fresh one.
platform::ExceptionPointers recordOf(platform::Dword status,
                                      std::uintptr_t instruction = faultingInstruction) {
    return {status, instruction, faultingStack, faultingFrame};
}

// An integer, to compare with the instruction pointer in a record; const and not constexpr,
// because a reinterpret_cast cannot stand in a constant expression.
const std::uintptr_t continuation = reinterpret_cast<std::uintptr_t>(&faultContinuation);

class ExceptionFilter : public StreamTest {
protected:
    void SetUp() override {
        StreamTest::SetUp();
        // While a probe is active an illegal instruction is stepped over, so the table below gets
        // its 216 for that status only with this off.
        sseProbeActive = false;
        sseUsable = true;
    }
};

}  // namespace

TEST_F(ExceptionFilter, ChoosesTheFailureCodeByStatus) {
    struct Case {
        platform::Dword status;
        std::uint8_t code;
        bool fpuNeedsReset;
    };
    using namespace platform;
    // A status without an entry of its own is judged by its top two bits: 0xC0001234 has both set
    // and gives 217, while 0x80000003 and 0x40010005 have one each and give 255, as does 1 with
    // none.
    const Case cases[] = {
        {statusFloatDivideByZero, 200, true},    {statusIntegerDivideByZero, 200, true},
        {statusArrayBoundsExceeded, 201, false}, {statusStackOverflow, 202, false},
        {statusFloatOverflow, 205, true},        {statusFloatDenormalOperand, 206, true},
        {statusFloatUnderflow, 206, true},       {statusFloatInexactResult, 207, true},
        {statusFloatInvalidOperation, 207, true}, {statusFloatStackCheck, 207, true},
        {statusIntegerOverflow, 215, false},     {statusIllegalInstruction, 216, true},
        {statusAccessViolation, 216, true},      {statusControlCExit, 217, true},
        {statusPrivilegedInstruction, 218, false},
        {statusInPageError, 217, true},  // not in the table, both top bits set
        {0xC0001234, 217, true},         {0x80000003, 255, true},
        {0x40010005, 255, true},         {0x00000001, 255, true},
    };
    for (const Case& c : cases) {
        // Every case must land in slot 0; without this the second would already find a depth of 2.
        faultDepth = 0;
        auto info = recordOf(c.status);
        EXPECT_EQ(exceptionFilter(&info), platform::exceptionContinueExecution) << std::hex << c.status;
        // Stops the test here if nothing was recorded, since slot 0 would then hold no entry of
        // this case.
        ASSERT_EQ(faultDepth, 1) << std::hex << c.status;
        EXPECT_EQ(faultStack[0].faultCode, c.code) << std::hex << c.status;
        EXPECT_EQ(faultStack[0].fpuNeedsReset, c.fpuNeedsReset) << std::hex << c.status;
        EXPECT_EQ(faultStack[0].faultAddress, reinterpret_cast<const void*>(faultingInstruction));
        EXPECT_EQ(info.instructionPointer, continuation);
        EXPECT_EQ(info.framePointer, faultingFrame);  // the walk starts in the faulting frame
        // After a stack overflow there is no room left to go on where the fault happened, so the
        // continuation gets the top of the reserved stack; other faults keep their own stack
        // pointer.
        std::uintptr_t expectedStack =
            c.status == platform::statusStackOverflow ? reservedStackTop() : faultingStack;
        EXPECT_EQ(info.stackPointer, expectedStack) << std::hex << c.status;
    }
}

TEST_F(ExceptionFilter, ARefusedProbeIsSteppedOverWithoutAFailure) {
    sseProbeActive = true;
    auto info = recordOf(platform::statusIllegalInstruction);
    EXPECT_EQ(exceptionFilter(&info), platform::exceptionContinueExecution);
    // The step is a fixed three bytes, 0x401234 to 0x401237, so the probing instruction must have
    // that length for execution to land on the next one.
    EXPECT_EQ(info.instructionPointer, faultingInstruction + 3);
    EXPECT_FALSE(sseUsable);
    EXPECT_EQ(faultDepth, 0);
}

// Only where prefetches fault (x86, as its folder says); elsewhere these
// bytes are some other instruction, and its access violation a failure
// like any other.
constexpr bool prefetchesFault = test_facts::prefetchesFault;

TEST_F(ExceptionFilter, APrefetchThatFaultsRunsAgain) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool readable;
        bool resumed;
    };
    // Fourteen prefixes put 0F 18 in bytes 14 and 15, the last two of the sixteen-byte buffer, and
    // still count as a prefetch. With fifteen, 0F takes byte 15 and the byte that would name the
    // prefetch lies outside.
    std::vector<std::uint8_t> fourteenPrefixes(14, 0x3E);
    fourteenPrefixes.insert(fourteenPrefixes.end(), {0x0F, 0x18});
    std::vector<std::uint8_t> fifteenPrefixes(15, 0x2E);
    fifteenPrefixes.insert(fifteenPrefixes.end(), {0x0F});
    // The last case has the bytes of the first and differs only in that reading them is not
    // allowed: an instruction that cannot be read is treated as an ordinary access violation.
    const Case cases[] = {
        {"prefetchnta", {0x0F, 0x18, 0x00}, true, true},
        {"prefetchw", {0x0F, 0x0D, 0x08}, true, true},
        {"every prefix byte", {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65, 0x66, 0x67, 0xF0, 0xF2, 0xF3, 0x0F, 0x18},
         true, true},
        {"fourteen prefixes", fourteenPrefixes, true, true},
        {"fifteen prefixes", fifteenPrefixes, true, false},
        {"a load", {0x8B, 0x00}, true, false},
        {"another two-byte opcode", {0x0F, 0x1F, 0x00}, true, false},
        {"unreadable", {0x0F, 0x18, 0x00}, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        std::uint8_t code[16] = {};
        std::copy(c.bytes.begin(), c.bytes.end(), code);
        if (c.readable) fake::allowRead(code, sizeof code);
        auto at = reinterpret_cast<std::uintptr_t>(code);
        // The instruction pointer is the buffer's real address, since the filter decides by the
        // bytes it finds there.
        auto info = recordOf(platform::statusAccessViolation, at);
        EXPECT_EQ(exceptionFilter(&info), platform::exceptionContinueExecution) << c.name;
        // An unchanged instruction pointer makes the processor run the prefetch again.
        if (c.resumed && prefetchesFault) {
            EXPECT_EQ(info.instructionPointer, at) << c.name;
            EXPECT_EQ(faultDepth, 0) << c.name;
        } else {
            EXPECT_EQ(info.instructionPointer, continuation) << c.name;
            ASSERT_EQ(faultDepth, 1) << c.name;
            EXPECT_EQ(faultStack[0].faultCode, 216) << c.name;
        }
    }
}

TEST_F(ExceptionFilter, DeclinesOnceSixteenFaultsWait) {
    for (int i = 0; i < 16; ++i) {
        // Each fault gets its own address, so that the entries can be told apart when they are
        // taken back.
        auto info = recordOf(platform::statusIntegerDivideByZero, faultingInstruction + i);
        EXPECT_EQ(exceptionFilter(&info), platform::exceptionContinueExecution);
    }
    EXPECT_EQ(faultDepth, 16);
    auto info = recordOf(platform::statusIntegerDivideByZero);
    // With all sixteen slots taken the filter passes the fault on to other handlers and leaves
    // both the record and the depth as they were.
    EXPECT_EQ(exceptionFilter(&info), platform::exceptionContinueSearch);
    EXPECT_EQ(info.instructionPointer, faultingInstruction);
    EXPECT_EQ(faultDepth, 16);
    // The continuation takes the newest record first.
    EXPECT_EQ(takeFaultRecord(), &faultStack[15]);
    EXPECT_EQ(faultDepth, 15);
    // The second take gives slot 14, whose fault was at 0x401234 + 14 = 0x401242.
    EXPECT_EQ(takeFaultRecord()->faultAddress, reinterpret_cast<const void*>(faultingInstruction + 14));
}

// The continuation with no record waiting (reached by a jump, not through
// the filter) takes the first slot and leaves the depth at zero, never
// below it.
TEST_F(ExceptionFilter, TakingARecordAtDepthZeroStaysAtZero) {
    faultDepth = 0;
    EXPECT_EQ(takeFaultRecord(), &faultStack[0]);
    EXPECT_EQ(faultDepth, 0);
    // A fault after the empty take must still go into slot 0; a depth of -1 would have put it
    // ahead of the array.
    auto info = recordOf(platform::statusAccessViolation);
    EXPECT_EQ(exceptionFilter(&info), platform::exceptionContinueExecution);
    EXPECT_EQ(faultDepth, 1);
    EXPECT_EQ(takeFaultRecord(), &faultStack[0]);
    EXPECT_EQ(faultDepth, 0);
}

TEST_F(ExceptionFilter, StartUpInstallsItAndTheEndRemovesIt) {
    EXPECT_EQ(runProgram([] { finishProgram(); }), 0u);
    EXPECT_TRUE(fake::processPrepared());
    EXPECT_EQ(fake::installedFilter(), nullptr);
    // A second run is needed because the filter can be seen installed only from inside the
    // program's body, and removed only after runProgram has returned.
    resetRuntimeState();
    runProgram([] {
        EXPECT_EQ(fake::installedFilter(), &exceptionFilter);
        finishProgram();
    });
}
