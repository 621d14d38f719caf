// What the filter should write for a given input, inputs to give it, and
// how a test runs it.
#pragma once

#include <cstdint>
#include <string>

#include "filter/conversion_table.h"
#include "tests/e2e/process_harness.h"

namespace expected {

// Every byte through the table: the output of an input without Ctrl-Z.
inline std::string translated(const std::string& input) {
    std::string out;
    out.reserve(input.size());
    for (char c : input) out.push_back(char(translate(std::uint8_t(c))));
    return out;
}

// count bytes of the harness's generated pattern, which holds no Ctrl-Z.
inline std::string patternText(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = char(harness::pattern(i));
    return bytes;
}

#ifdef CP850TO1252_PATH
// The filter with its standard handles wired as given.
inline harness::Setup filterSetup(harness::Input in, const std::string& input, harness::Output out) {
    harness::Setup setup;
    setup.args = {CP850TO1252_PATH};
    setup.in = in;
    setup.input = input;
    setup.out = out;
    return setup;
}
#endif

}  // namespace expected
