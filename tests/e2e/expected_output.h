// What the filter should write for a given input, and inputs to give it.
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

}  // namespace expected
