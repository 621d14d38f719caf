# x86-64 with the Windows calling convention and unwind information.
set(cp_processor_dirs platform/x86_64_windows)
set(cp_processor_sources
  platform/x86_64_windows/enter_outermost_frame.cpp
  platform/x86_64_windows/fault_continuation.cpp)
include(platform/x86/x86.cmake)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/x86_64_windows/enter_outermost_frame.cpp platform/x86_64_windows/fault_continuation.cpp)
# The outermost frame writes its unwind information itself, around its own
# instructions; the compiler's would open a second, empty one before them.
set_property(SOURCE platform/x86_64_windows/enter_outermost_frame.cpp APPEND PROPERTY
  COMPILE_OPTIONS -fno-asynchronous-unwind-tables -fno-unwind-tables)
