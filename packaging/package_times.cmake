# Read by cpack (CPACK_PROJECT_CONFIG_FILE) before it makes a package, and
# run again after it has installed the files into its staging folder
# (CPACK_PRE_BUILD_SCRIPTS), so that the same commit gives the same package
# whoever makes it, wherever and whenever:
# - every time in it is the time of the commit the programs were built
#   from: the .deb generator and dpkg-deb take it from SOURCE_DATE_EPOCH,
#   the zip takes each file's own time, which the second run sets;
# - every folder in it is rwxr-xr-x, not what the builder's umask made.
if(CPACK_TEMPORARY_DIRECTORY AND EXISTS "${CPACK_TEMPORARY_DIRECTORY}")
  file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  foreach(folder IN ITEMS "${CPACK_TEMPORARY_DIRECTORY}" LISTS folders)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
      file(CHMOD "${folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
endif()

# The staged program names its version and commit in its note; the package
# must name the same. They differ where the checkout moved on since cmake
# last configured: cpack's own build step then configures again and builds
# the program of the new commit, while this run still holds the old
# commit's description. A second cpack reads the new one.
if(CPACK_TEMPORARY_DIRECTORY AND EXISTS "${CPACK_TEMPORARY_DIRECTORY}" AND CPACK_CP_VERSION_NOTE)
  file(GLOB_RECURSE staged_programs "${CPACK_TEMPORARY_DIRECTORY}/*/bin/cp850to1252")
  foreach(program IN LISTS staged_programs)
    file(STRINGS "${program}" note REGEX "^cp850to1252 [0-9]")
    if(NOT note STREQUAL CPACK_CP_VERSION_NOTE)
      message(FATAL_ERROR "the program says '${note}', the package '${CPACK_CP_VERSION_NOTE}': "
        "the checkout has moved on since it was configured; run cpack again")
    endif()
  endforeach()
endif()

if(NOT CPACK_CP_SOURCE_DATE_EPOCH)
  return()
endif()
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_CP_SOURCE_DATE_EPOCH}")
if(CPACK_TEMPORARY_DIRECTORY AND EXISTS "${CPACK_TEMPORARY_DIRECTORY}")
  find_program(CP_TOUCH touch)
  if(NOT CP_TOUCH)
    message(WARNING "no touch program: the files keep their own times in the package")
    return()
  endif()
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  if(staged)
    execute_process(COMMAND ${CP_TOUCH} -h -d "@${CPACK_CP_SOURCE_DATE_EPOCH}" ${staged}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
