file(REMOVE_RECURSE
  "CMakeFiles/cp_platform.dir/platform/posix/exceptions.cpp.o"
  "CMakeFiles/cp_platform.dir/platform/posix/exceptions.cpp.o.d"
  "CMakeFiles/cp_platform.dir/platform/posix/exit_process.cpp.o"
  "CMakeFiles/cp_platform.dir/platform/posix/exit_process.cpp.o.d"
  "CMakeFiles/cp_platform.dir/platform/posix/file_transfer.cpp.o"
  "CMakeFiles/cp_platform.dir/platform/posix/file_transfer.cpp.o.d"
  "CMakeFiles/cp_platform.dir/platform/posix/file_type.cpp.o"
  "CMakeFiles/cp_platform.dir/platform/posix/file_type.cpp.o.d"
  "CMakeFiles/cp_platform.dir/platform/posix/image_base.cpp.o"
  "CMakeFiles/cp_platform.dir/platform/posix/image_base.cpp.o.d"
  "CMakeFiles/cp_platform.dir/platform/posix/last_error.cpp.o"
  "CMakeFiles/cp_platform.dir/platform/posix/last_error.cpp.o.d"
  "CMakeFiles/cp_platform.dir/platform/posix/prepare_process.cpp.o"
  "CMakeFiles/cp_platform.dir/platform/posix/prepare_process.cpp.o.d"
  "CMakeFiles/cp_platform.dir/platform/posix/std_handles.cpp.o"
  "CMakeFiles/cp_platform.dir/platform/posix/std_handles.cpp.o.d"
  "libcp_platform.a"
  "libcp_platform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cp_platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
