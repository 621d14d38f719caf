# 64-bit IBM Z (s390x, big-endian), Linux.
set(cp_processor_dirs platform/s390x)
set(cp_processor_sources
  platform/back_chain_frame.cpp
  platform/s390x/fault_continuation.cpp
  platform/s390x/fpu.cpp
  platform/no_processor_probe.cpp
  platform/prefetch_never_faults.cpp
  platform/s390x/privileged_instruction.cpp
  platform/s390x/lookup_translate.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/s390x/fault_continuation.cpp)
set(cp_processor_tests platform/s390x/decoder_test.cpp)
# The report's walk follows the back chain, which GCC for IBM Z stores at
# the bottom of each frame only when asked; code built with it calls and is
# called by code built without it as before. For everything built here,
# tests included.
add_compile_options(-mbackchain)
# The architecture of its Debian packages.
set(cp_debian_architecture s390x)
# For tests/run-linux-cross.sh and tests/install-deps.sh --cross: the preset
# that builds and tests its Linux programs, the Debian packages that needs,
# and the emulator that runs them. The programs are linked with the shared
# C library (cmake/toolchains/s390x-linux-gnu.cmake says why), which qemu
# finds in the cross packages' root.
set(cp_cross_preset linux-s390x)
set(cp_cross_packages g++-s390x-linux-gnu qemu-user)
set(cp_cross_emulator qemu-s390x -L /usr/${CP_LINUX_TRIPLET})
