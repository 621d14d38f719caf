# 32-bit ARM, Linux, with either float ABI: Debian's armhf (ARMv7-A,
# hard-float, VFPv3-D16) and armel (ARMv5TE, soft-float). What differs by
# ABI: resetFpu (fpu.cpp, by the compiler's own __ARM_FP: only armhf has a
# floating-point unit to reset), the Debian architecture below, and the
# toolchain file and preset of each (cmake/toolchains/arm-linux-gnueabihf
# .cmake, arm-linux-gnueabi.cmake). Everything else is the same code.
set(cp_processor_dirs platform/arm)
set(cp_processor_sources
  platform/arm/fault_continuation.cpp
  platform/arm/division_by_zero.cpp
  platform/arm/fpu.cpp
  platform/no_processor_probe.cpp
  platform/prefetch_never_faults.cpp
  platform/arm/privileged_instruction.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/arm/fault_continuation.cpp platform/arm/division_by_zero.cpp)
set(cp_processor_tests platform/arm/decoder_test.cpp)
# Its own tests of the Linux platform (divisions, the two instruction sets).
set(cp_processor_linux_tests platform/arm/linux_platform_test.cpp)

# Every file is built in ARM state, although armhf's compiler makes Thumb-2
# code by default: only in ARM state does GCC build a frame record that
# the report can walk (frame_step.h). The C library stays as Debian builds
# it (Thumb-2 on armhf); calls between the two states are the linker's
# business, and a fault in either state resumes in the right one
# (linux_abi.h).
add_compile_options(-marm)
# The division helpers come from libgcc: its static library links them
# into the program, which then needs no libgcc_s beside libc; and the
# handlers they call on a division by zero (division_by_zero.cpp) are
# taken from this folder's library, ahead of libgcc's, in every program
# that links it, whatever else it links.
add_link_options(-static-libgcc -Wl,--undefined=__aeabi_idiv0)

# The architecture of its Debian packages and the look-up, by the float
# ABI: the compiler
# defines __ARM_PCS_VFP where arguments go in VFP registers, the
# hard-float calling convention.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#ifndef __ARM_PCS_VFP
#error soft-float
#endif
int main() {}
]=] cp_arm_hard_float)
if(cp_arm_hard_float)
  set(cp_debian_architecture armhf)
  # NEON where the kernel tells of it, else the words.
  list(APPEND cp_processor_sources platform/arm/lookup_neon.cpp)
else()
  set(cp_debian_architecture armel)
  # No NEON in the soft-float calling convention: a word at a time.
  list(APPEND cp_processor_sources platform/lookup_words.cpp)
endif()

# For tests/run-linux-cross.sh and tests/install-deps.sh --cross: the two
# presets, one for each float ABI, that build and test its Linux programs,
# the Debian packages they need, and the emulator that runs them. The
# programs are linked with the shared C library (cmake/toolchains/
# arm-linux-gnueabihf.cmake says why), which qemu finds in the cross
# packages' root.
set(cp_cross_preset linux-armhf linux-armel)
set(cp_cross_packages g++-arm-linux-gnueabihf g++-arm-linux-gnueabi qemu-user)
set(cp_cross_emulator qemu-arm -L /usr/${CP_LINUX_TRIPLET})
