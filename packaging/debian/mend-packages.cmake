# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS);
# cpack copies them to the build folder after this has run. Each package is
# unpacked, mended and packed again with dpkg-deb, which writes the archive
# the same way for the same files, under SOURCE_DATE_EPOCH
# (packaging/package_times.cmake), whatever the builder's umask: cpack
# gives the members of the .deb archive the umask's permissions, and the
# folders it makes for the debug file too.
#
# The -dbgsym package has two more faults mended: CMake 3.25 writes its
# md5sums with the absolute paths of its staging folder, which neither
# dpkg --verify nor lintian can match, and leaves it without the
# documentation link that Debian's own dbgsym packages carry:
# /usr/share/doc/<name>-dbgsym pointing at the folder of the package it
# depends on, which holds the copyright file and the changelog.
foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package_file MATCHES "[.]d?deb$")
    continue()
  endif()
  set(root "${CPACK_TOPLEVEL_DIRECTORY}/mend-package")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package_file}" "${root}" COMMAND_ERROR_IS_FATAL ANY)

  get_filename_component(name "${package_file}" NAME)
  if(name MATCHES "-dbgsym_[^/]*[.]ddeb$")
    string(REGEX REPLACE "-dbgsym_.*" "" package "${name}")
    file(MAKE_DIRECTORY "${root}/usr/share/doc")
    file(CREATE_LINK "${package}" "${root}/usr/share/doc/${package}-dbgsym" SYMBOLIC)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/usr/*")
    set(md5sums "")
    foreach(file IN LISTS files)
      if(NOT IS_SYMLINK "${root}/${file}")
        # Debugging information is data, not a program to run.
        file(CHMOD "${root}/${file}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        file(MD5 "${root}/${file}" sum)
        string(APPEND md5sums "${sum}  ${file}\n")
      endif()
    endforeach()
    file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
  endif()

  file(GLOB_RECURSE folders LIST_DIRECTORIES true "${root}/*")
  foreach(folder IN ITEMS "${root}" LISTS folders)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
      file(CHMOD "${folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
  file(GLOB control_files LIST_DIRECTORIES false "${root}/DEBIAN/*")
  foreach(file IN LISTS control_files)
    file(CHMOD "${file}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()

  execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${package_file}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${root}")
endforeach()
