# Cross build for 32-bit Windows with mingw-w64.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CP_MINGW_PREFIX i686-w64-mingw32)
# The oldest Windows the programs start on: Windows XP.
set(CP_WINDOWS_OLDEST 5;1)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
