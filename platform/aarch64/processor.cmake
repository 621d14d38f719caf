# AArch64 (arm64), Linux.
set(cp_processor_dirs platform/aarch64 platform/classic_frame)
set(cp_processor_sources
  platform/aarch64/fault_continuation.cpp
  platform/aarch64/fpu.cpp
  platform/no_processor_probe.cpp
  platform/prefetch_never_faults.cpp
  platform/aarch64/privileged_instruction.cpp
  platform/aarch64/lookup_neon.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/aarch64/fault_continuation.cpp)
set(cp_processor_tests platform/aarch64/decoder_test.cpp)
# The architecture of its Debian packages.
set(cp_debian_architecture arm64)
# For tests/run-linux-cross.sh and tests/install-deps.sh --cross: the preset
# that builds and tests its Linux programs, the Debian packages that needs,
# and the emulator that runs them.
set(cp_cross_preset linux-arm64)
set(cp_cross_packages g++-aarch64-linux-gnu qemu-user)
set(cp_cross_emulator qemu-aarch64)
# The system calls by the instruction, not by the C library's syscall().
set(cp_processor_libc_system_call platform/aarch64/system_call.cpp)
