# Makes the .zip of a Windows build tree, as a release would, and checks
# what a Windows user finds in it: one folder named after the package, the
# programs, and README.txt and LICENSE.txt with CR LF line ends throughout
# (Notepad before Windows 10 and `type` in cmd.exe need them); and that
# README.txt names the commit of the build, or says it has none, and the
# version resource of each program names the same. (Which commit that is,
# release.reproducible checks, by checking it out.)
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P check_zip.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config "${BUILD_DIR}/CPackConfig.cmake"
    -G ZIP -B "${WORK_DIR}/out"
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB zips "${WORK_DIR}/out/*.zip")
list(LENGTH zips count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack: ${log}")
endif()

file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zips} WORKING_DIRECTORY "${WORK_DIR}/unpacked"
  COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(name ${zips} NAME_WLE)
file(GLOB top RELATIVE "${WORK_DIR}/unpacked" "${WORK_DIR}/unpacked/*")
if(NOT top STREQUAL name)
  message(FATAL_ERROR "the zip should unpack into one folder ${name}, not: ${top}")
endif()

set(folder "${WORK_DIR}/unpacked/${name}")
foreach(path cp850to1252.exe runtime-fault-demo.exe samples/dos850.txt README.txt LICENSE.txt)
  if(NOT EXISTS "${folder}/${path}")
    message(FATAL_ERROR "the zip lacks ${name}/${path}")
  endif()
endforeach()
foreach(text README.txt LICENSE.txt)
  file(READ "${folder}/${text}" bytes HEX)
  # One hex pair a byte, each after a space, so that matches stay aligned.
  string(REGEX REPLACE "(..)" " \\1" bytes "${bytes}")
  string(REGEX MATCHALL " 0d 0a" crlf "${bytes}")
  string(REGEX MATCHALL " 0d" cr "${bytes}")
  string(REGEX MATCHALL " 0a" lf "${bytes}")
  list(LENGTH crlf crlf)
  list(LENGTH cr cr)
  list(LENGTH lf lf)
  if(crlf EQUAL 0 OR NOT cr EQUAL crlf OR NOT lf EQUAL crlf OR NOT bytes MATCHES " 0d 0a$")
    message(FATAL_ERROR "${text} does not end every line in CR LF: "
      "${crlf} CR LF, ${cr} CR, ${lf} LF")
  endif()
endforeach()

file(STRINGS "${folder}/README.txt" named
  REGEX "^Built (from commit [0-9a-f]+|from sources outside a git checkout|where git was not installed)")
file(STRINGS "${folder}/README.txt" unverifiable REGEX "^no commit, and no rebuild can be compared with it")
set(COMMIT "")
if(named MATCHES "^Built from commit ([0-9a-f]+)")
  set(COMMIT "${CMAKE_MATCH_1}")
elseif(NOT named OR NOT unverifiable)
  message(FATAL_ERROR "README.txt says nothing of the commit it was built from")
endif()
if(COMMIT)
  # The version resource's strings are UTF-16, little-endian.
  string(HEX "commit ${COMMIT}" wanted)
  string(REGEX REPLACE "(..)" "\\100" wanted "${wanted}")
  foreach(program cp850to1252.exe runtime-fault-demo.exe)
    file(READ "${folder}/${program}" bytes HEX)
    string(FIND "${bytes}" "${wanted}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the version resource of ${program} does not name commit ${COMMIT}")
    endif()
  endforeach()
endif()
message(STATUS "${name}.zip: one folder, the programs, README.txt and LICENSE.txt in CR LF")
