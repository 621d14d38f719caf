# 32-bit x86 (cdecl), for Linux i386 and 32-bit Windows alike.
set(cp_processor_dirs platform/i386)
set(cp_processor_sources
  platform/i386/fault_continuation.cpp
  platform/x86/fpu.cpp
  platform/x86/processor_probe.cpp
  platform/x86/prefetch_instruction.cpp
  platform/x86/privileged_instruction.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/i386/fault_continuation.cpp)
