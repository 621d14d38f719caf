# Cross build for Linux MIPS32 little-endian (the o32 ABI, Debian's
# mipsel), tested under qemu-user. Linked with the shared C library, as
# mips64el: no start files for a static position-independent program.
# The processor is named by its family (see mips64el-linux-gnuabi64.cmake).
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CP_LINUX_TRIPLET mipsel-linux-gnu)
set(CP_STATIC_LINK_FLAG "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# The MIPS linker makes no segment that turns read-only once relocated
# unless asked (lintian: hardening-no-relro).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,relro -Wl,-z,now")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel -L /usr/${CP_LINUX_TRIPLET})
