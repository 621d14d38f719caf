# The names that the processor's folder must define, checked before
# anything is built: platform/required_names.cpp includes every seam, and
# each "<file> must define <name>" that its compilation gives is said here,
# once, and the configure step fails. A compilation that fails for any
# other reason is left to the build, which shows it in full.
set(cp_check_definitions "")
if(WIN32)
  list(APPEND cp_check_definitions -DCP_CHECK_WINDOWS)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  list(APPEND cp_check_definitions -DCP_CHECK_LINUX)
endif()
set(cp_check_dirs ${CMAKE_CURRENT_SOURCE_DIR})
foreach(dir IN LISTS cp_processor_dirs)
  list(APPEND cp_check_dirs ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
endforeach()
try_compile(cp_folder_complete ${CMAKE_CURRENT_BINARY_DIR}/processor_folder_check
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/required_names.cpp
  CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${cp_check_dirs}"
  COMPILE_DEFINITIONS ${cp_check_definitions}
  CXX_STANDARD 17
  OUTPUT_VARIABLE cp_check_output
  NO_CACHE)
if(NOT cp_folder_complete)
  string(REGEX MATCHALL "[^\n]*error[^\n]*must define[^\n]*" cp_missing_lines "${cp_check_output}")
  set(cp_missing "")
  foreach(line IN LISTS cp_missing_lines)
    # Only the compiler's own text: "... static assertion failed: X" or
    # "... #error X".
    string(REGEX REPLACE "^.*(assertion failed: |#error )\"?" "" line "${line}")
    string(REGEX REPLACE "\"$" "" line "${line}")
    list(APPEND cp_missing "${line}")
  endforeach()
  list(REMOVE_DUPLICATES cp_missing)
  if(cp_missing)
    list(JOIN cp_missing "\n  " cp_missing_text)
    message(FATAL_ERROR "platform/${cp_processor}/ lacks what the seams require:\n  ${cp_missing_text}\n"
      "(each seam in platform/ says what the name must do; docs/design.md lists them)")
  endif()
endif()
