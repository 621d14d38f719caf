# Run by cpack after it has made the zip (CPACK_POST_BUILD_SCRIPTS); cpack
# copies it to the build folder after this has run. cpack adds the files in
# the order in which the file system lists them, which differs from one
# machine to another, and libarchive records the builder's user and group
# ids in every entry. So the zip is made again from cpack's staging folder:
# its files in sorted order, each with the time of the commit
# (packaging/package_times.cmake), then the ids set to 0 and the times of
# access and inode change, which are the builder's, set to that time, in
# place: they lie in the headers, outside what the checksums cover.
find_program(CP_DD dd)
find_program(CP_PRINTF printf)

# The hexadecimal offsets in ${hex} at which a field that starts with the
# bytes `start` begins, where the byte `check` follows `check_at` hex digits
# after it (none when empty), into `fields`; only whole bytes count.
macro(cp_find_fields start check_at check)
  set(fields "")
  set(from 0)
  while(TRUE)
    string(SUBSTRING "${hex}" ${from} -1 rest)
    string(FIND "${rest}" "${start}" at)
    if(at LESS 0)
      break()
    endif()
    math(EXPR at "${from} + ${at}")
    math(EXPR from "${at} + 1")
    math(EXPR parity "${at} % 2")
    set(checked "")
    if(NOT "${check}" STREQUAL "")
      math(EXPR check_offset "${at} + ${check_at}")
      string(SUBSTRING "${hex}" ${check_offset} 2 checked)
    endif()
    if(parity EQUAL 0 AND "${checked}" STREQUAL "${check}")
      list(APPEND fields ${at})
    endif()
  endwhile()
endmacro()
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  if(NOT zip MATCHES "[.]zip$")
    continue()
  endif()
  get_filename_component(parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
  file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE "${parent}" "${CPACK_TEMPORARY_DIRECTORY}/*")
  list(SORT members)
  list(LENGTH members count)
  list(JOIN members "\n" list_text)
  set(list_file "${CPACK_TOPLEVEL_DIRECTORY}/zip-members.txt")
  file(WRITE "${list_file}" "${list_text}\n")
  set(mtime "")
  if(CPACK_CP_SOURCE_DATE_EPOCH)
    # SOURCE_DATE_EPOCH is set: the time is the commit's.
    string(TIMESTAMP mtime "--mtime=%Y-%m-%d %H:%M:%S UTC" UTC)
  endif()
  file(REMOVE "${zip}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip ${mtime}
      "--files-from=${list_file}"
    WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)

  if(NOT CP_DD OR NOT CP_PRINTF)
    message(WARNING "no dd or printf program: the zip keeps the builder's ids and file times")
    continue()
  endif()
  file(READ "${zip}" hex HEX)
  set(patches "")
  # Each entry's Unix extra field, in its local header and again in the
  # central directory: id 0x7875, 11 bytes: version 1, a 4-byte user id,
  # a 4-byte group id. Both become 0.
  cp_find_fields("75780b000104" 20 "04")
  foreach(at IN LISTS fields)
    math(EXPR user "${at} / 2 + 6")
    math(EXPR group "${at} / 2 + 11")
    list(APPEND patches ${user}:00000000 ${group}:00000000)
  endforeach()
  list(LENGTH fields users)
  # Each entry's time field, id 0x5455, 13 bytes: flags 7, then the times
  # of the last change, the last access and the inode's change, each in 4
  # bytes. The last two are the builder's; they become the first.
  cp_find_fields("55540d0007" 0 "")
  foreach(at IN LISTS fields)
    math(EXPR modified "${at} + 10")
    string(SUBSTRING "${hex}" ${modified} 8 time)
    math(EXPR accessed "${at} / 2 + 9")
    math(EXPR changed "${at} / 2 + 13")
    list(APPEND patches ${accessed}:${time} ${changed}:${time})
  endforeach()
  list(LENGTH fields times)
  math(EXPR expected "${count} * 2")
  if(NOT users EQUAL expected OR times GREATER expected OR times LESS count)
    message(FATAL_ERROR "${zip}: ${users} id fields and ${times} time fields for ${count} files")
  endif()
  foreach(patch IN LISTS patches)
    string(REPLACE ":" ";" patch "${patch}")
    list(GET patch 0 offset)
    list(GET patch 1 bytes)
    string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${bytes}")
    execute_process(COMMAND ${CP_PRINTF} "${escaped}"
      COMMAND ${CP_DD} "of=${zip}" bs=1 seek=${offset} count=4 conv=notrunc status=none
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endforeach()
