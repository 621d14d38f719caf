# MIPS, little-endian, Linux: 64-bit with the n64 ABI (Debian's mips64el)
# and 32-bit with the o32 ABI (Debian's mipsel). One folder for both: the
# instructions, the traps and the frames are the same; the register width,
# the call numbers and the structures of the kernel follow the ABI, which
# the compiler gives (_MIPS_SIM) and each file reads where it matters. The
# toolchain files of both name the processor mips.
set(cp_processor_dirs platform/mips)
# A prefetch (pref) never faults on MIPS: the architecture has it raise no
# address or TLB exception.
set(cp_processor_sources
  platform/mips/fault_continuation.cpp
  platform/mips/fpu.cpp
  platform/mips/frame_slots.cpp
  platform/no_processor_probe.cpp
  platform/prefetch_never_faults.cpp
  platform/mips/privileged_instruction.cpp
  platform/lookup_words.cpp)
set(cp_processor_linux_sources platform/mips/trap_status.cpp)
# Written in assembly: kept out of link-time optimisation, whose symbol
# table does not show the routines they define.
set(cp_processor_assembly platform/mips/fault_continuation.cpp)
set(cp_processor_tests platform/mips/decoder_test.cpp)
# Its own test of the Linux platform: the trap decoder's signals.
set(cp_processor_linux_tests platform/mips/linux_platform_test.cpp platform/mips/trap_status_context.cpp)

# The report's walk learns each routine's frame from the routine's prologue
# (frame_step.h). So the prologue must open the routine and the routine stay
# in one piece: no prologue moved behind an early return (shrink-wrapping),
# no cold part moved into a section of its own. For the link too, where the
# whole-program optimisation generates the code.
add_compile_options(-fno-shrink-wrap -fno-reorder-blocks-and-partition)
add_link_options(-fno-shrink-wrap -fno-reorder-blocks-and-partition)

# The architecture of its Debian packages, and for tests/run-linux-cross.sh
# and tests/install-deps.sh --cross: the presets that build and test its
# Linux programs, the Debian packages they need, and the emulator that runs
# them. The programs are linked with the shared C library (the toolchain
# files say why), which qemu finds in the cross packages' root. qemu's
# default MIPS64 model keeps the floating-point trap enables at zero
# whatever is written to them; MIPS64R2-generic, Debian's baseline
# processor, traps as the hardware does.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  # The system calls by the instruction, not by the C library's syscall().
  set(cp_processor_libc_system_call platform/mips/system_call.cpp)
  set(cp_debian_architecture mips64el)
  set(cp_cross_emulator qemu-mips64el -cpu MIPS64R2-generic -L /usr/${CP_LINUX_TRIPLET})
else()
  set(cp_debian_architecture mipsel)
  set(cp_cross_emulator qemu-mipsel -L /usr/${CP_LINUX_TRIPLET})
endif()
set(cp_cross_preset linux-mips64el linux-mipsel)
set(cp_cross_packages g++-mips64el-linux-gnuabi64 g++-mipsel-linux-gnu qemu-user)
