// The codes of the last failed stream operation and OS call, and the
// layer's fixed settings. All live in zero-initialised static storage.
#include "streams/text_stream.h"

std::uint16_t pendingIoResult = 0;
std::uint32_t lastOsError = 0;

const LineBreakStyle defaultLineBreak = LineBreakStyle::crlf;
const bool ctrlZEndsInput = true;
