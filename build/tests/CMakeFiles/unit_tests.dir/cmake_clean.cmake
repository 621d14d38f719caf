file(REMOVE_RECURSE
  "CMakeFiles/unit_tests.dir/unit/char_input_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/char_input_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/char_output_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/char_output_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/conversion_loop_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/conversion_loop_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/conversion_table_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/conversion_table_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/error_report_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/error_report_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/exception_filter_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/exception_filter_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/formatted_output_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/formatted_output_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/os_transfer_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/os_transfer_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/short_text_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/short_text_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/standard_streams_test.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/standard_streams_test.cpp.o.d"
  "CMakeFiles/unit_tests.dir/unit/stream_fixture.cpp.o"
  "CMakeFiles/unit_tests.dir/unit/stream_fixture.cpp.o.d"
  "unit_tests"
  "unit_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/unit_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
