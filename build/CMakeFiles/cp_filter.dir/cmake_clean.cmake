file(REMOVE_RECURSE
  "CMakeFiles/cp_filter.dir/filter/conversion_loop.cpp.o"
  "CMakeFiles/cp_filter.dir/filter/conversion_loop.cpp.o.d"
  "CMakeFiles/cp_filter.dir/filter/conversion_table.cpp.o"
  "CMakeFiles/cp_filter.dir/filter/conversion_table.cpp.o.d"
  "libcp_filter.a"
  "libcp_filter.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cp_filter.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
