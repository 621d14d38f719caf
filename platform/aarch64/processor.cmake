# AArch64 (arm64), Linux.
set(cp_processor_dirs platform/aarch64)
set(cp_processor_sources
  platform/aarch64/fault_continuation.cpp
  platform/aarch64/fpu.cpp
  platform/aarch64/processor_probe.cpp
  platform/aarch64/prefetch_instruction.cpp
  platform/aarch64/privileged_instruction.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/aarch64/fault_continuation.cpp)
