// Linux keeps only the low 8 bits of an exit status, so a failure code of
// 256 would read as success. Codes that do not fit end as 255, the highest
// failure a shell can see; the report still shows the whole code.
#include "platform/linux/kernel.h"
#include "platform/platform.h"

namespace platform {

void ExitProcess(Dword status) {
    linux_abi::sysCallExitGroup(status > 255 ? 255 : static_cast<int>(status));
}

}  // namespace platform
