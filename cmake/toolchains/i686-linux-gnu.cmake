# Cross build for Linux i386; the programs run natively on x86-64, with
# the C library of Debian's i386 architecture (libc6:i386). Not linked
# statically: a static C library allocates memory at start-up, which the
# memcheck test is there to rule out for the programs.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CP_LINUX_TRIPLET i686-linux-gnu)
set(CP_STATIC_LINK_FLAG "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
