# 64-bit little-endian POWER (ppc64el, the ELFv2 ABI), Linux.
set(cp_processor_dirs platform/ppc64le)
set(cp_processor_sources
  platform/back_chain_frame.cpp
  platform/ppc64le/fault_continuation.cpp
  platform/ppc64le/fpu.cpp
  platform/ppc64le/processor_probe.cpp
  platform/ppc64le/prefetch_instruction.cpp
  platform/ppc64le/privileged_instruction.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/ppc64le/fault_continuation.cpp)
