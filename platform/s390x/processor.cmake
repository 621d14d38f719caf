# 64-bit IBM Z (s390x, big-endian), Linux.
set(cp_processor_dirs platform/s390x)
set(cp_processor_sources
  platform/back_chain_frame.cpp
  platform/s390x/fault_continuation.cpp
  platform/s390x/fpu.cpp
  platform/s390x/processor_probe.cpp
  platform/s390x/prefetch_instruction.cpp
  platform/s390x/privileged_instruction.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/s390x/fault_continuation.cpp)
# The report's walk follows the back chain, which GCC for IBM Z stores at
# the bottom of each frame only when asked; code built with it calls and is
# called by code built without it as before. For everything built here,
# tests included.
add_compile_options(-mbackchain)
