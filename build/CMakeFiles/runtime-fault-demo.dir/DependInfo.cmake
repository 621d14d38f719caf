
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/runtime/demo/runtime_fault_demo.cpp" "CMakeFiles/runtime-fault-demo.dir/runtime/demo/runtime_fault_demo.cpp.o" "gcc" "CMakeFiles/runtime-fault-demo.dir/runtime/demo/runtime_fault_demo.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/cp_filter.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/cp_runtime.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/cp_streams.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/cp_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
