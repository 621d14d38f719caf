# 32-bit x86 (cdecl), for Linux i386 and 32-bit Windows alike.
set(cp_processor_dirs platform/i386 platform/classic_frame)
set(cp_processor_sources platform/i386/fault_continuation.cpp)
include(platform/x86/x86.cmake)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/i386/fault_continuation.cpp)
# The architecture of its Debian packages.
set(cp_debian_architecture i386)
# For tests/run-linux-cross.sh and tests/install-deps.sh --cross: the preset
# that builds and tests its Linux programs, and the Debian packages that
# needs. They run natively on x86-64, with the i386 C library (and its
# symbols, which valgrind needs): no emulator.
set(cp_cross_preset linux-x86)
set(cp_cross_packages g++-i686-linux-gnu libc6:i386 libc6-dbg:i386)
set(cp_cross_emulator "")
