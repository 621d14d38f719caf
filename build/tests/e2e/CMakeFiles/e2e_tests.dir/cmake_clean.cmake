file(REMOVE_RECURSE
  "CMakeFiles/e2e_tests.dir/__/__/filter/conversion_table.cpp.o"
  "CMakeFiles/e2e_tests.dir/__/__/filter/conversion_table.cpp.o.d"
  "CMakeFiles/e2e_tests.dir/fault_demo_test.cpp.o"
  "CMakeFiles/e2e_tests.dir/fault_demo_test.cpp.o.d"
  "CMakeFiles/e2e_tests.dir/filter_test.cpp.o"
  "CMakeFiles/e2e_tests.dir/filter_test.cpp.o.d"
  "CMakeFiles/e2e_tests.dir/process_harness.cpp.o"
  "CMakeFiles/e2e_tests.dir/process_harness.cpp.o.d"
  "e2e_tests"
  "e2e_tests.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/e2e_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
