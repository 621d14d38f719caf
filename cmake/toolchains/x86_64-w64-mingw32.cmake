# Cross build for 64-bit Windows with mingw-w64.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CP_MINGW_PREFIX x86_64-w64-mingw32)
# The oldest Windows the programs start on: 64-bit Windows XP and Server 2003.
set(CP_WINDOWS_OLDEST 5;2)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
