# MIPS, little-endian, Linux: 64-bit with the n64 ABI (Debian's mips64el)
# and 32-bit with the o32 ABI (Debian's mipsel). One folder for both: the
# instructions, the traps and the frames are the same; the register width,
# the call numbers and the structures of the kernel follow the ABI, which
# the compiler gives (_MIPS_SIM) and each file reads where it matters.
set(cp_processor_dirs platform/mips)
set(cp_processor_sources
  platform/mips/fault_continuation.cpp
  platform/mips/fpu.cpp
  platform/mips/frame_slots.cpp
  platform/mips/processor_probe.cpp
  platform/mips/prefetch_instruction.cpp
  platform/mips/privileged_instruction.cpp)
set(cp_processor_linux_sources platform/mips/trap_status.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/mips/fault_continuation.cpp)

# The report's walk learns each routine's frame from the routine's prologue
# (frame_step.h). So the prologue must open the routine and the routine stay
# in one piece: no prologue moved behind an early return (shrink-wrapping),
# no cold part moved into a section of its own. For the link too, where the
# whole-program optimisation generates the code.
add_compile_options(-fno-shrink-wrap -fno-reorder-blocks-and-partition)
add_link_options(-fno-shrink-wrap -fno-reorder-blocks-and-partition)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE mips64el)
else()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE mipsel)
endif()
