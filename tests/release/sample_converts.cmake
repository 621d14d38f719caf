# The README's first check: the program turns the shipped DOS sample into
# the expected file, byte for byte, from a file to a file.
#
#   cmake -DPROGRAM=... [-DEMULATOR=wine] -DSAMPLES=... -DOUTPUT=... -P sample_converts.cmake
execute_process(COMMAND ${EMULATOR} "${PROGRAM}"
  INPUT_FILE "${SAMPLES}/dos850.txt" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program ended with status ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}" "${SAMPLES}/dos850.cp1252.txt"
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from ${SAMPLES}/dos850.cp1252.txt")
endif()
