# What the x86 processors' folders (x86_64, i386, x86_64_windows) share,
# included by their processor.cmake: the run-time's pieces written for x86,
# the instruction decoders and their test, and the vector look-ups of the
# stream layer, the same on both systems: the permutes, the AVX2 shuffles
# and the 16-byte shuffles (lookup_x86.cpp says which runs when).
list(APPEND cp_processor_sources
  platform/x86/runtime/fpu.cpp
  platform/x86/runtime/processor_probe.cpp
  platform/x86/prefetch_instruction.cpp
  platform/x86/privileged_instruction.cpp)
list(APPEND cp_processor_sources
  platform/x86/lookup_x86.cpp
  platform/x86/lookup_permute.cpp
  platform/x86/lookup_avx2.cpp
  platform/x86/lookup_16.cpp)
set(cp_processor_tests platform/x86/decoder_test.cpp platform/x86/cpu_features_test.cpp)
