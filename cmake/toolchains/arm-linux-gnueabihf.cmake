# Cross build for Linux on 32-bit ARM with the hard-float ABI (Debian's
# armhf: ARMv7-A with VFPv3-D16), tested under qemu-user (the emulator
# comes from platform/arm/processor.cmake). Linked with the shared C
# library, which qemu finds in the cross packages' root: the C
# library for 32-bit ARM has no start files for a static
# position-independent program, and a report's offsets resolve with
# addr2line only in a position-independent one.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CP_LINUX_TRIPLET arm-linux-gnueabihf)
set(CP_STATIC_LINK_FLAG "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
