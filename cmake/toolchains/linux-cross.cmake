# What the Linux cross targets share; the target's own file sets
# CMAKE_SYSTEM_PROCESSOR and CP_LINUX_TRIPLET (Debian's cross compiler
# prefix) and includes this one. Unless the target's file says otherwise,
# the programs and the tests are linked statically, so that they run under
# qemu-user without that processor's shared C library.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${CP_LINUX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CP_LINUX_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${CP_LINUX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# static-pie where the C library has its start files (riscv64 has none).
if(NOT DEFINED CP_STATIC_LINK_FLAG)
  set(CP_STATIC_LINK_FLAG -static-pie)
endif()
set(CP_LINK_STATIC ${CP_STATIC_LINK_FLAG} CACHE STRING "How every program is linked statically")
