/*
 * Writes the report to diagOutStream: failure code and address, the trace line for that address,
 * the caller lines from dumpStack, then an empty line.
 */
#include "runtime/error_report.h"

#include "platform/platform.h"

// Both the report's first trace line and the frame walk go through this pointer, so replacing it
// changes both.
TraceLineRoutine traceLineRoutine = traceLine;

namespace {

constexpr ShortText runtimeErrorText = shortText("Runtime error ");
constexpr ShortText atText = shortText(" at $");
constexpr ShortText emptyText = shortText("");

}  // namespace

void writeErrorReport() {
    writeText(0, diagOutStream, runtimeErrorText);
    writeUnsigned(0, diagOutStream, failureCode);
    writeText(0, diagOutStream, atText);
    writeText(0, diagOutStream, toHex8(reportedAddress(failureAddress)));
    endWriteLine(diagOutStream);
    writeText(0, diagOutStream, traceLineRoutine(failureAddress));
    endWriteLine(diagOutStream);
    dumpStack(diagOutStream, failureFrame);
    writeText(0, diagOutStream, emptyText);
    endWriteLine(diagOutStream);
}
