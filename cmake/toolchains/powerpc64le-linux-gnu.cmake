# Cross build for Linux on 64-bit little-endian POWER (ppc64el, ELFv2),
# tested under qemu-user. Linked with the shared C library, which qemu
# finds in the cross packages' root: the C library for POWER has no start
# files for a static position-independent program, and a report's offsets
# resolve with addr2line only in a position-independent one.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CP_LINUX_TRIPLET powerpc64le-linux-gnu)
set(CP_STATIC_LINK_FLAG "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
