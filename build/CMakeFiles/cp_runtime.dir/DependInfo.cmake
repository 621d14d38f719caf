
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/runtime/catch_frames.cpp" "CMakeFiles/cp_runtime.dir/runtime/catch_frames.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/catch_frames.cpp.o.d"
  "/work/main/runtime/dump_stack.cpp" "CMakeFiles/cp_runtime.dir/runtime/dump_stack.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/dump_stack.cpp.o.d"
  "/work/main/runtime/error_report.cpp" "CMakeFiles/cp_runtime.dir/runtime/error_report.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/error_report.cpp.o.d"
  "/work/main/runtime/exception_filter.cpp" "CMakeFiles/cp_runtime.dir/runtime/exception_filter.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/exception_filter.cpp.o.d"
  "/work/main/runtime/exit_sequence.cpp" "CMakeFiles/cp_runtime.dir/runtime/exit_sequence.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/exit_sequence.cpp.o.d"
  "/work/main/runtime/failure.cpp" "CMakeFiles/cp_runtime.dir/runtime/failure.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/failure.cpp.o.d"
  "/work/main/runtime/fault_continuation.cpp" "CMakeFiles/cp_runtime.dir/runtime/fault_continuation.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/fault_continuation.cpp.o.d"
  "/work/main/runtime/fpu.cpp" "CMakeFiles/cp_runtime.dir/runtime/fpu.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/fpu.cpp.o.d"
  "/work/main/runtime/init_runtime.cpp" "CMakeFiles/cp_runtime.dir/runtime/init_runtime.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/init_runtime.cpp.o.d"
  "/work/main/runtime/io_check.cpp" "CMakeFiles/cp_runtime.dir/runtime/io_check.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/io_check.cpp.o.d"
  "/work/main/runtime/processor_probe.cpp" "CMakeFiles/cp_runtime.dir/runtime/processor_probe.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/processor_probe.cpp.o.d"
  "/work/main/runtime/start_program.cpp" "CMakeFiles/cp_runtime.dir/runtime/start_program.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/start_program.cpp.o.d"
  "/work/main/runtime/trace_line.cpp" "CMakeFiles/cp_runtime.dir/runtime/trace_line.cpp.o" "gcc" "CMakeFiles/cp_runtime.dir/runtime/trace_line.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/cp_streams.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
