# 64-bit RISC-V (RV64GC), Linux.
set(cp_processor_dirs platform/riscv64)
set(cp_processor_sources
  platform/riscv64/fault_continuation.cpp
  platform/riscv64/fpu.cpp
  platform/no_processor_probe.cpp
  platform/prefetch_never_faults.cpp
  platform/riscv64/privileged_instruction.cpp
  platform/lookup_words.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/riscv64/fault_continuation.cpp)
set(cp_processor_tests platform/riscv64/decoder_test.cpp)
# The architecture of its Debian packages.
set(cp_debian_architecture riscv64)
# For tests/run-linux-cross.sh and tests/install-deps.sh --cross: the preset
# that builds and tests its Linux programs, the Debian packages that needs,
# and the emulator that runs them. The programs are linked with the shared
# C library (cmake/toolchains/riscv64-linux-gnu.cmake says why), which qemu
# finds in the cross packages' root.
set(cp_cross_preset linux-riscv64)
set(cp_cross_packages g++-riscv64-linux-gnu qemu-user)
set(cp_cross_emulator qemu-riscv64 -L /usr/${CP_LINUX_TRIPLET})
# The system calls by the instruction, not by the C library's syscall().
set(cp_processor_libc_system_call platform/riscv64/system_call.cpp)
