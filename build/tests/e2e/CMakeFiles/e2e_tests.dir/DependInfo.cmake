
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/filter/conversion_table.cpp" "tests/e2e/CMakeFiles/e2e_tests.dir/__/__/filter/conversion_table.cpp.o" "gcc" "tests/e2e/CMakeFiles/e2e_tests.dir/__/__/filter/conversion_table.cpp.o.d"
  "/work/main/tests/e2e/fault_demo_test.cpp" "tests/e2e/CMakeFiles/e2e_tests.dir/fault_demo_test.cpp.o" "gcc" "tests/e2e/CMakeFiles/e2e_tests.dir/fault_demo_test.cpp.o.d"
  "/work/main/tests/e2e/filter_test.cpp" "tests/e2e/CMakeFiles/e2e_tests.dir/filter_test.cpp.o" "gcc" "tests/e2e/CMakeFiles/e2e_tests.dir/filter_test.cpp.o.d"
  "/work/main/tests/e2e/process_harness.cpp" "tests/e2e/CMakeFiles/e2e_tests.dir/process_harness.cpp.o" "gcc" "tests/e2e/CMakeFiles/e2e_tests.dir/process_harness.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/googletest/googletest/CMakeFiles/gtest_main.dir/DependInfo.cmake"
  "/work/main/build/googletest/googletest/CMakeFiles/gtest.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
