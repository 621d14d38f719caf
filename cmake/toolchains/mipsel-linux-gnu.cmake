# Cross build for Linux MIPS32 little-endian (the o32 ABI, Debian's
# mipsel), tested under qemu-user, linked with the shared C library and
# with the processor named by its family, as mips64el
# (mips64el-linux-gnuabi64.cmake says why).
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CP_LINUX_TRIPLET mipsel-linux-gnu)
set(CP_STATIC_LINK_FLAG "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# The MIPS linker makes no segment that turns read-only once relocated
# unless asked (lintian: hardening-no-relro).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,relro -Wl,-z,now")
