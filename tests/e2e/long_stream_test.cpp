// A stream longer than any 32-bit signed count, through a pipe, in
// constant memory. Long-running: a test of its own, labelled "long".
#include <gtest/gtest.h>

#include <vector>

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
    // Read in batches: a reader that waits on the pipe is woken for each
    // 256-byte write and takes it alone, 8 million wake-ups and reads in
    // the test process for 2 GiB, which under an emulator cost as much as
    // half the filter's own time. A millisecond's pause after each read
    // lets a mebibyte gather; the filter still writes every block itself.
    setup.outputPipeCapacity = 1 << 20;
    setup.outputReadSize = 1 << 20;
    setup.outputReadDelayMicroseconds = 1000;
    setup.timeoutSeconds = 1800;
    return harness::run(setup);
}

// What the filter must write for the pattern repeats with the pattern:
// one period of it translated once, twice over, gives every piece from one
// place, and the test's own work under an emulator is only the checksum.
std::uint64_t translatedChecksum(std::uint64_t bytes) {
    static const std::vector<char> translated = [] {
        std::vector<char> periods(2 * harness::patternPeriod);
        harness::patternRun(0, periods.data(), harness::patternPeriod);
        for (std::size_t i = 0; i < harness::patternPeriod; ++i)
            periods[i] = periods[i + harness::patternPeriod] = char(translate(std::uint8_t(periods[i])));
        return periods;
    }();
    harness::Checksum checksum;
    for (std::uint64_t at = 0; at < bytes;) {
        std::size_t size = std::size_t(std::min<std::uint64_t>(harness::patternPeriod, bytes - at));
        checksum.add(translated.data() + at % harness::patternPeriod, size);
        at += size;
    }
    return checksum.value();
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
