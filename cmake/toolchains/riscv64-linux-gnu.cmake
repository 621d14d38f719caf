# Cross build for Linux RISC-V (RV64GC), tested under qemu-user. Linked
# with the shared C library, which qemu finds in the cross packages' root:
# the C library for RISC-V has no start files for a static
# position-independent program, and a report's offsets resolve with
# addr2line only in a position-independent one.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CP_LINUX_TRIPLET riscv64-linux-gnu)
set(CP_STATIC_LINK_FLAG "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
