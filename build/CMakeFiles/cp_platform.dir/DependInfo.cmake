
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/platform/posix/exceptions.cpp" "CMakeFiles/cp_platform.dir/platform/posix/exceptions.cpp.o" "gcc" "CMakeFiles/cp_platform.dir/platform/posix/exceptions.cpp.o.d"
  "/work/main/platform/posix/exit_process.cpp" "CMakeFiles/cp_platform.dir/platform/posix/exit_process.cpp.o" "gcc" "CMakeFiles/cp_platform.dir/platform/posix/exit_process.cpp.o.d"
  "/work/main/platform/posix/file_transfer.cpp" "CMakeFiles/cp_platform.dir/platform/posix/file_transfer.cpp.o" "gcc" "CMakeFiles/cp_platform.dir/platform/posix/file_transfer.cpp.o.d"
  "/work/main/platform/posix/file_type.cpp" "CMakeFiles/cp_platform.dir/platform/posix/file_type.cpp.o" "gcc" "CMakeFiles/cp_platform.dir/platform/posix/file_type.cpp.o.d"
  "/work/main/platform/posix/image_base.cpp" "CMakeFiles/cp_platform.dir/platform/posix/image_base.cpp.o" "gcc" "CMakeFiles/cp_platform.dir/platform/posix/image_base.cpp.o.d"
  "/work/main/platform/posix/last_error.cpp" "CMakeFiles/cp_platform.dir/platform/posix/last_error.cpp.o" "gcc" "CMakeFiles/cp_platform.dir/platform/posix/last_error.cpp.o.d"
  "/work/main/platform/posix/prepare_process.cpp" "CMakeFiles/cp_platform.dir/platform/posix/prepare_process.cpp.o" "gcc" "CMakeFiles/cp_platform.dir/platform/posix/prepare_process.cpp.o.d"
  "/work/main/platform/posix/std_handles.cpp" "CMakeFiles/cp_platform.dir/platform/posix/std_handles.cpp.o" "gcc" "CMakeFiles/cp_platform.dir/platform/posix/std_handles.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
