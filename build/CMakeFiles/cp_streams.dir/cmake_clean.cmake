file(REMOVE_RECURSE
  "CMakeFiles/cp_streams.dir/streams/char_input.cpp.o"
  "CMakeFiles/cp_streams.dir/streams/char_input.cpp.o.d"
  "CMakeFiles/cp_streams.dir/streams/char_output.cpp.o"
  "CMakeFiles/cp_streams.dir/streams/char_output.cpp.o.d"
  "CMakeFiles/cp_streams.dir/streams/formatted_output.cpp.o"
  "CMakeFiles/cp_streams.dir/streams/formatted_output.cpp.o.d"
  "CMakeFiles/cp_streams.dir/streams/handlers.cpp.o"
  "CMakeFiles/cp_streams.dir/streams/handlers.cpp.o.d"
  "CMakeFiles/cp_streams.dir/streams/io_state.cpp.o"
  "CMakeFiles/cp_streams.dir/streams/io_state.cpp.o.d"
  "CMakeFiles/cp_streams.dir/streams/os_transfer.cpp.o"
  "CMakeFiles/cp_streams.dir/streams/os_transfer.cpp.o.d"
  "CMakeFiles/cp_streams.dir/streams/short_text.cpp.o"
  "CMakeFiles/cp_streams.dir/streams/short_text.cpp.o.d"
  "CMakeFiles/cp_streams.dir/streams/standard_streams.cpp.o"
  "CMakeFiles/cp_streams.dir/streams/standard_streams.cpp.o.d"
  "libcp_streams.a"
  "libcp_streams.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cp_streams.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
