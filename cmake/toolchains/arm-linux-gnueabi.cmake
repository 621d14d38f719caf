# Cross build for Linux on 32-bit ARM with the soft-float ABI (Debian's
# armel: ARMv5TE, no floating-point unit assumed), tested under qemu-user
# (the emulator comes from platform/arm/processor.cmake). Linked with the
# shared C library, for the reason arm-linux-gnueabihf.cmake gives.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CP_LINUX_TRIPLET arm-linux-gnueabi)
set(CP_STATIC_LINK_FLAG "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
