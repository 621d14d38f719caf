# Cross build for Linux RISC-V (RV64GC), tested under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CP_LINUX_TRIPLET riscv64-linux-gnu)
set(CP_STATIC_LINK_FLAG -static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64)
