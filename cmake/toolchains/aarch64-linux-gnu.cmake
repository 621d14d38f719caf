# Cross build for Linux AArch64 (arm64), tested under qemu-user (the
# emulator is named in platform/aarch64/processor.cmake).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CP_LINUX_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
