// The OS underneath the streams: error mapping, reads, writes, device test.
#include "tests/unit/stream_fixture.h"

using OsTransfer = StreamTest;

// The mapping takes its input from lastOsError and leaves its answer in pendingIoResult, so each
// row sets both by hand before the call.
TEST_F(OsTransfer, MapsOsErrorsToIoResults) {
    struct Case {
        std::uint32_t osError;
        std::uint16_t result;
    };
    // Codes 19, 21 and 29 to 31 move up by 131 (19 becomes 150), while 32, 145 and 183 all become
    // 5. A code wider than 16 bits keeps its low half: 65536 gives 0, and 65637 gives 101.
    const Case cases[] = {
        {0, 0},       {2, 2},       {5, 5},       {6, 6},     {18, 18},   {19, 150},
        {21, 152},    {29, 160},    {30, 161},    {31, 162},  {32, 5},    {33, 33},
        {109, 109},   {145, 5},     {183, 5},     {232, 232}, {65536, 0}, {65537 + 100, 101},
        {0xFFFFFFFF, 0xFFFF},  // negative: the low 16 bits
    };
    for (const Case& c : cases) {
        // A stale value that no row expects, so that the rows with result 0 prove that 0 is
        // written and not just left there.
        pendingIoResult = 77;
        lastOsError = c.osError;
        osErrorToIoResult();
        EXPECT_EQ(pendingIoResult, c.result) << "OS error " << c.osError;
        EXPECT_EQ(lastOsError, 0u);
    }
}

TEST_F(OsTransfer, BrokenPipeOnReadIsThePlainEndOfInput) {
    fake::scriptReadError(platform::errorBrokenPipe);
    char buffer[8];
    EXPECT_EQ(osRead(fake::inputHandle, buffer, 8), 0);
    EXPECT_EQ(pendingIoResult, 0);
    EXPECT_EQ(lastOsError, 0u);
}

TEST_F(OsTransfer, OtherReadErrorsAreMappedAndLeftPending) {
    fake::scriptReadError(platform::errorReadFault);
    char buffer[8];
    EXPECT_EQ(osRead(fake::inputHandle, buffer, 8), 0);
    // The read fault's code 30 raised by 131, as in the mapping's own rows.
    EXPECT_EQ(pendingIoResult, 161);
    EXPECT_EQ(lastOsError, 0u);
}

TEST_F(OsTransfer, WriteErrorsAreMappedBrokenPipeIncluded) {
    fake::scriptWriteError(platform::errorBrokenPipe, 3);
    // The 3 bytes accepted before the failure are still counted, next to the pending error.
    EXPECT_EQ(osWrite(fake::outputHandle, "abcdef", 6), 3);
    EXPECT_EQ(pendingIoResult, 109);
}

TEST_F(OsTransfer, ReadsAndWritesReportTheCountMoved) {
    fake::scriptRead("xyz");
    char buffer[8];
    EXPECT_EQ(osRead(fake::inputHandle, buffer, 8), 3);
    // Nothing more is scripted, so this read meets the end of the input: a count of 0.
    EXPECT_EQ(osRead(fake::inputHandle, buffer, 8), 0);
    fake::scriptWriteShort(2);
    EXPECT_EQ(osWrite(fake::outputHandle, "abcd", 4), 2);
    EXPECT_EQ(pendingIoResult, 0);  // a short write is no OS error; the drain makes it one
}

TEST_F(OsTransfer, OnlyCharacterDevicesAreConsoles) {
    const std::pair<platform::Dword, bool> cases[] = {
        {platform::fileTypeUnknown, false},
        {platform::fileTypeDisk, false},
        {platform::fileTypeChar, true},
        {platform::fileTypePipe, false},
    };
    for (auto [type, console] : cases) {
        // One handle takes each type in turn, so an answer remembered from the first row would
        // fail the third.
        fake::setFileType(42, type);
        EXPECT_EQ(isCharDevice(42), console) << type;
    }
}
