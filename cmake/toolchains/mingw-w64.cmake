# What both mingw-w64 targets share; the target's own file sets
# CMAKE_SYSTEM_PROCESSOR and CP_MINGW_PREFIX and includes this one. The
# programs run alone: libgcc and libstdc++ are linked in statically, so that
# they need no DLL beyond those that come with Windows. Tests run through
# wine.
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model: GoogleTest needs std::mutex, which GCC 12 gives
# only with it. The programs use no threads, and -static links the thread
# library in where the tests need it, so no DLL comes with it.
set(CMAKE_C_COMPILER ${CP_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CP_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${CP_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CP_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The PE header names the oldest Windows that has every function imported
# (tests/windows/import_table_test.sh keeps that true), as the operating
# system and subsystem version both.
list(GET CP_WINDOWS_OLDEST 0 cp_major)
list(GET CP_WINDOWS_OLDEST 1 cp_minor)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--major-os-version,${cp_major},--minor-os-version,${cp_minor},--major-subsystem-version,${cp_major},--minor-subsystem-version,${cp_minor}")
# Only the libraries that the compiler adds itself, in its order, msvcrt
# before kernel32: with CMake's list of Windows libraries ahead of them,
# kernel32 would supply the start-up code's __C_specific_handler, an
# undocumented forwarder there, instead of the C run-time's own, which every
# 64-bit msvcrt.dll exports.
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "Libraries linked into every program")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "Libraries linked into every program")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
