# Cross build for Linux i386; the programs run natively on x86-64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CP_LINUX_TRIPLET i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
