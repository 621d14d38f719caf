# 64-bit little-endian POWER (ppc64el, the ELFv2 ABI), Linux.
set(cp_processor_dirs platform/ppc64le)
set(cp_processor_sources
  platform/back_chain_frame.cpp
  platform/ppc64le/fault_continuation.cpp
  platform/ppc64le/fpu.cpp
  platform/no_processor_probe.cpp
  platform/prefetch_never_faults.cpp
  platform/ppc64le/privileged_instruction.cpp
  platform/ppc64le/lookup_permute.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/ppc64le/fault_continuation.cpp)
set(cp_processor_tests platform/ppc64le/decoder_test.cpp)
# The architecture of its Debian packages.
set(cp_debian_architecture ppc64el)
# For tests/run-linux-cross.sh and tests/install-deps.sh --cross: the preset
# that builds and tests its Linux programs, the Debian packages that needs,
# and the emulator that runs them. The programs are linked with the shared
# C library (cmake/toolchains/powerpc64le-linux-gnu.cmake says why), which
# qemu finds in the cross packages' root.
set(cp_cross_preset linux-ppc64el)
set(cp_cross_packages g++-powerpc64le-linux-gnu qemu-user)
set(cp_cross_emulator qemu-ppc64le -L /usr/${CP_LINUX_TRIPLET})
