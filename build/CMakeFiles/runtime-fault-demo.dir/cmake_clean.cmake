file(REMOVE_RECURSE
  "CMakeFiles/runtime-fault-demo.dir/runtime/demo/runtime_fault_demo.cpp.o"
  "CMakeFiles/runtime-fault-demo.dir/runtime/demo/runtime_fault_demo.cpp.o.d"
  "runtime-fault-demo"
  "runtime-fault-demo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/runtime-fault-demo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
