file(REMOVE_RECURSE
  "CMakeFiles/cp_platform_fake.dir/platform/fake/fake_platform.cpp.o"
  "CMakeFiles/cp_platform_fake.dir/platform/fake/fake_platform.cpp.o.d"
  "libcp_platform_fake.a"
  "libcp_platform_fake.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cp_platform_fake.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
