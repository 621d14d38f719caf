file(REMOVE_RECURSE
  "CMakeFiles/cp850to1252.dir/filter/main.cpp.o"
  "CMakeFiles/cp850to1252.dir/filter/main.cpp.o.d"
  "cp850to1252"
  "cp850to1252.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cp850to1252.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
