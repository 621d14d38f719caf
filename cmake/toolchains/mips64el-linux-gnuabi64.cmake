# Cross build for Linux MIPS64 little-endian (the n64 ABI, Debian's
# mips64el), tested under qemu-user (platform/mips/processor.cmake names
# the emulator). Linked with the shared C library: the C library for MIPS
# has no start files for a static position-independent program, and a
# report's offsets resolve with addr2line only in a position-independent
# one. The processor is named by its family: on MIPS the ABI, not the
# processor, tells the builds apart (a 64-bit kernel reports mips64 to an
# o32 system too), and platform/mips/ reads it from the compiler.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CP_LINUX_TRIPLET mips64el-linux-gnuabi64)
set(CP_STATIC_LINK_FLAG "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# The MIPS linker makes no segment that turns read-only once relocated
# unless asked (lintian: hardening-no-relro).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,relro -Wl,-z,now")
