// A stream longer than any 32-bit signed count, through a pipe, in
// constant memory. Long-running: a test of its own, labelled "long".
#include <gtest/gtest.h>

#include "filter/conversion_table.h"
#include "tests/e2e/process_harness.h"

namespace {

const std::string filter = CP850TO1252_PATH;

harness::Result runPattern(std::uint64_t bytes) {
    harness::Setup setup;
    setup.args = {filter};
    setup.in = harness::Input::pipe;
    setup.patternBytes = bytes;
    setup.out = harness::Output::pipe;
    setup.summarizeOutput = true;
    setup.timeoutSeconds = 1800;
    return harness::run(setup);
}

std::uint64_t translatedChecksum(std::uint64_t bytes) {
    harness::Checksum checksum;
    char block[4096];
    for (std::uint64_t at = 0; at < bytes;) {
        std::size_t size = std::size_t(std::min<std::uint64_t>(sizeof block, bytes - at));
        harness::patternRun(at, block, size);
        for (std::size_t i = 0; i < size; ++i) block[i] = char(translate(std::uint8_t(block[i])));
        checksum.add(block, size);
        at += size;
    }
    return checksum.value;
}

}  // namespace

TEST(LongStream, TwoGibibytesThroughAPipeInConstantMemory) {
    const std::uint64_t small = 8 << 20;
    const std::uint64_t large = std::uint64_t(2) << 30;
    auto first = runPattern(small);
    ASSERT_EQ(first.exitStatus, 0);
    EXPECT_EQ(first.outputBytes, small);
    EXPECT_EQ(first.outputChecksum, translatedChecksum(small));

    auto result = runPattern(large);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.outputBytes, large);
    EXPECT_EQ(result.outputChecksum, translatedChecksum(large));
    // 256 times the bytes, and no more memory than the noise between two
    // runs of the same size (tens of KiB): a loss of one byte per 256-byte
    // block would come to 8 MiB.
    if (harness::underEmulator()) return;  // the memory would be the emulator's
    ASSERT_GT(first.peakResidentKilobytes, 0);
    EXPECT_LE(result.peakResidentKilobytes, first.peakResidentKilobytes + 256)
        << "8 MiB: " << first.peakResidentKilobytes << " KiB, 2 GiB: "
        << result.peakResidentKilobytes << " KiB";
}
