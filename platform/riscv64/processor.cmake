# 64-bit RISC-V (RV64GC), Linux.
set(cp_processor_dirs platform/riscv64)
set(cp_processor_sources
  platform/riscv64/fault_continuation.cpp
  platform/riscv64/fpu.cpp
  platform/riscv64/processor_probe.cpp
  platform/riscv64/prefetch_instruction.cpp
  platform/riscv64/privileged_instruction.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/riscv64/fault_continuation.cpp)
