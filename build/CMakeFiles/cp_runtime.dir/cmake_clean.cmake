file(REMOVE_RECURSE
  "CMakeFiles/cp_runtime.dir/runtime/catch_frames.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/catch_frames.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/dump_stack.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/dump_stack.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/error_report.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/error_report.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/exception_filter.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/exception_filter.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/exit_sequence.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/exit_sequence.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/failure.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/failure.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/fault_continuation.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/fault_continuation.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/fpu.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/fpu.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/init_runtime.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/init_runtime.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/io_check.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/io_check.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/processor_probe.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/processor_probe.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/start_program.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/start_program.cpp.o.d"
  "CMakeFiles/cp_runtime.dir/runtime/trace_line.cpp.o"
  "CMakeFiles/cp_runtime.dir/runtime/trace_line.cpp.o.d"
  "libcp_runtime.a"
  "libcp_runtime.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cp_runtime.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
