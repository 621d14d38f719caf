/*
 * Turns an address into one line of the report: the prefix, then its offset from the image base in
 * eight hexadecimal digits.
 */
#include "platform/platform.h"
#include "runtime/error_report.h"

namespace {

constexpr ShortText tracePrefix = shortText("  $");

}  // namespace

std::uint32_t reportedAddress(const void* address) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) -
                                      platform::imageBase());
}

ShortText traceLine(const void* address) {
    return concatText(tracePrefix, toHex8(reportedAddress(address)), 255);
}
