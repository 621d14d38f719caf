
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/unit/char_input_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/char_input_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/char_input_test.cpp.o.d"
  "/work/main/tests/unit/char_output_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/char_output_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/char_output_test.cpp.o.d"
  "/work/main/tests/unit/conversion_loop_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/conversion_loop_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/conversion_loop_test.cpp.o.d"
  "/work/main/tests/unit/conversion_table_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/conversion_table_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/conversion_table_test.cpp.o.d"
  "/work/main/tests/unit/error_report_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/error_report_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/error_report_test.cpp.o.d"
  "/work/main/tests/unit/exception_filter_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/exception_filter_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/exception_filter_test.cpp.o.d"
  "/work/main/tests/unit/formatted_output_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/formatted_output_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/formatted_output_test.cpp.o.d"
  "/work/main/tests/unit/os_transfer_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/os_transfer_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/os_transfer_test.cpp.o.d"
  "/work/main/tests/unit/short_text_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/short_text_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/short_text_test.cpp.o.d"
  "/work/main/tests/unit/standard_streams_test.cpp" "tests/CMakeFiles/unit_tests.dir/unit/standard_streams_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/standard_streams_test.cpp.o.d"
  "/work/main/tests/unit/stream_fixture.cpp" "tests/CMakeFiles/unit_tests.dir/unit/stream_fixture.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/unit/stream_fixture.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/googletest/googletest/CMakeFiles/gtest_main.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/cp_filter.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/cp_runtime.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/cp_streams.dir/DependInfo.cmake"
  "/work/main/build/CMakeFiles/cp_platform_fake.dir/DependInfo.cmake"
  "/work/main/build/googletest/googletest/CMakeFiles/gtest.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
