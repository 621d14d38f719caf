// Every seam to the processor's folder in one translation unit, compiled
// once at configure time (cmake/check_processor_folder.cmake): a name that
// the folder lacks is then said once, ahead of everything else, instead
// of once for each file that includes its seam and under the errors that
// follow from it.
#include "platform/demo_faults.h"
#include "platform/frames.h"
#include "platform/program_entry.h"
#include "platform/processor_test_facts.h"
#ifdef CP_CHECK_LINUX
#include "platform/linux/linux_abi_required.h"
#endif
#ifdef CP_CHECK_WINDOWS
#include "platform/win32/context_registers.h"
#endif

int main() { return 0; }
