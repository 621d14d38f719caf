# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# CMake 3.25 writes the -dbgsym package's md5sums with the absolute paths
# of its staging folder, which neither dpkg --verify nor lintian can match,
# and leaves the package without the documentation link that Debian's own
# dbgsym packages carry: /usr/share/doc/<name>-dbgsym pointing at the
# folder of the package it depends on, which holds the copyright file and
# the changelog. This unpacks the .ddeb, mends both and packs it again.
# cpack copies the packages to the build folder after this has run.
foreach(ddeb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT ddeb MATCHES "-dbgsym_[^/]*[.]ddeb$")
    continue()
  endif()
  get_filename_component(name "${ddeb}" NAME)
  string(REGEX REPLACE "-dbgsym_.*" "" package "${name}")
  set(root "${CPACK_TOPLEVEL_DIRECTORY}/mend-dbgsym")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND dpkg-deb --raw-extract "${ddeb}" "${root}" COMMAND_ERROR_IS_FATAL ANY)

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

  execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${ddeb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${root}")
endforeach()
