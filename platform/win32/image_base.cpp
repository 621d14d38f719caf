// The linker places __ImageBase at the first byte of the loaded image, so an
// address minus it is the address's RVA: the same number wherever the
// loader put the image. Adding the image base that `objdump -p` shows for
// the executable gives the address that addr2line expects.
#include "platform/win32/windows_api.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace platform {

std::uintptr_t imageBase() { return reinterpret_cast<std::uintptr_t>(&__ImageBase); }

}  // namespace platform
