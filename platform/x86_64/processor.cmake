# x86-64 with the System V calling convention (Linux).
set(cp_processor_dirs platform/x86_64 platform/classic_frame)
set(cp_processor_sources platform/x86_64/fault_continuation.cpp)
include(platform/x86/x86.cmake)
set(cp_processor_linux_sources platform/x86_64/signal_restorer.cpp)
# The build without a C library exists for this processor only.
set(cp_processor_system_call platform/x86_64/system_call.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/x86_64/fault_continuation.cpp platform/x86_64/signal_restorer.cpp)
# The architecture of its Debian packages. This machine builds and tests
# it natively: no cross preset.
set(cp_debian_architecture amd64)
