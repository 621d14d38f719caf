
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/streams/char_input.cpp" "CMakeFiles/cp_streams.dir/streams/char_input.cpp.o" "gcc" "CMakeFiles/cp_streams.dir/streams/char_input.cpp.o.d"
  "/work/main/streams/char_output.cpp" "CMakeFiles/cp_streams.dir/streams/char_output.cpp.o" "gcc" "CMakeFiles/cp_streams.dir/streams/char_output.cpp.o.d"
  "/work/main/streams/formatted_output.cpp" "CMakeFiles/cp_streams.dir/streams/formatted_output.cpp.o" "gcc" "CMakeFiles/cp_streams.dir/streams/formatted_output.cpp.o.d"
  "/work/main/streams/handlers.cpp" "CMakeFiles/cp_streams.dir/streams/handlers.cpp.o" "gcc" "CMakeFiles/cp_streams.dir/streams/handlers.cpp.o.d"
  "/work/main/streams/io_state.cpp" "CMakeFiles/cp_streams.dir/streams/io_state.cpp.o" "gcc" "CMakeFiles/cp_streams.dir/streams/io_state.cpp.o.d"
  "/work/main/streams/os_transfer.cpp" "CMakeFiles/cp_streams.dir/streams/os_transfer.cpp.o" "gcc" "CMakeFiles/cp_streams.dir/streams/os_transfer.cpp.o.d"
  "/work/main/streams/short_text.cpp" "CMakeFiles/cp_streams.dir/streams/short_text.cpp.o" "gcc" "CMakeFiles/cp_streams.dir/streams/short_text.cpp.o.d"
  "/work/main/streams/standard_streams.cpp" "CMakeFiles/cp_streams.dir/streams/standard_streams.cpp.o" "gcc" "CMakeFiles/cp_streams.dir/streams/standard_streams.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
