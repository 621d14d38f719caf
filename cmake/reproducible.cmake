# The same sources give the same bytes, whatever folder they are built in
# and whenever: the paths of the source and build folders are mapped out of
# the programs and their debugging information, and the packages take their
# times from CP_SOURCE_DATE_EPOCH, the time of the last commit (or the
# SOURCE_DATE_EPOCH of the environment, which a rebuild from a tarball
# without git sets).
find_package(Git QUIET)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(cp_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE cp_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE cp_git_status)
    if(NOT cp_git_status EQUAL 0)
      set(cp_epoch "")
    endif()
    # A new commit, or another one checked out, configures again.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --absolute-git-dir
      OUTPUT_VARIABLE cp_git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(cp_git_dir AND EXISTS "${cp_git_dir}/logs/HEAD")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${cp_git_dir}/logs/HEAD")
    endif()
  endif()
endif()
if(NOT cp_epoch MATCHES "^[0-9]+$")
  message(STATUS "No commit time and no SOURCE_DATE_EPOCH: the packages carry the time they were made")
  set(cp_epoch "")
endif()
set(CP_SOURCE_DATE_EPOCH "${cp_epoch}")

# The commit the packages are built from, which they name (the .deb in its
# description, the .zip in its README.txt), so that whoever holds one can
# build that commit and compare. A build outside a git checkout, or where
# git is not installed, names none unless -DCP_SOURCE_COMMIT gives it, and
# says so: no rebuild can be compared with it (the verification recipe in
# README.md stops there).
if(NOT CP_SOURCE_COMMIT AND GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --verify --quiet HEAD
    OUTPUT_VARIABLE CP_SOURCE_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(CP_SOURCE_COMMIT MATCHES "^[0-9a-f]+$")
  set(cp_built_from "Built from commit ${CP_SOURCE_COMMIT}")
  set(cp_built_from_rest "of the cp850to1252 sources.")
else()
  if(GIT_FOUND)
    set(cp_built_from "Built from sources outside a git checkout, so it names")
  else()
    set(cp_built_from "Built where git was not installed, so it names")
  endif()
  set(cp_built_from_rest "no commit, and no rebuild can be compared with it.")
endif()

# Both folders map to /usr/src/cp850to1252, so that addr2line names a
# source file by its path in the sources under that folder (for gdb:
# `set substitute-path /usr/src/cp850to1252 <the sources>`). GCC takes the
# last match, so the folder that lies inside the other comes last.
set(cp_mapped_sources /usr/src/cp850to1252)
set(cp_prefix_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}=${cp_mapped_sources}
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=${cp_mapped_sources})
string(FIND "${PROJECT_SOURCE_DIR}/" "${PROJECT_BINARY_DIR}/" cp_source_in_binary)
if(cp_source_in_binary EQUAL 0)
  list(REVERSE cp_prefix_maps)
endif()
add_compile_options(${cp_prefix_maps})
# The code of a program optimised at link time, and its debugging
# information, are written at the link, in the build folder.
add_link_options(${cp_prefix_maps})
if(WIN32)
  # A PE header holds the time of the link unless told otherwise; 0 here.
  add_link_options(-Wl,--no-insert-timestamp)
endif()
