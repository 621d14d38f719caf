// prefetch (0F 0D) and prefetchh (0F 18), after at most 14 prefix bytes.
#include "platform/processor.h"
#include "platform/x86/instruction_prefixes.h"

namespace platform {

bool isPrefetchInstruction(const InstructionBytes& code) {
    unsigned i = 0;
    while (i < 14 && x86::isLegacyPrefix(code[i])) ++i;
    return code[i] == 0x0F && (code[i + 1] == 0x0D || code[i + 1] == 0x18);
}

}  // namespace platform
