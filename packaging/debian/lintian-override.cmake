# Run by cpack after it has installed the files into the .deb's staging
# folder (CPACK_PRE_BUILD_SCRIPTS), before packaging/package_times.cmake
# gives them the commit's time: the lintian override of the static
# position-independent program, which belongs to the package and not to
# what cmake --install puts under a prefix.
if(CPACK_CP_LINTIAN_OVERRIDE AND CPACK_TEMPORARY_DIRECTORY AND EXISTS "${CPACK_TEMPORARY_DIRECTORY}")
  set(folder "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${CPACK_CP_LINTIAN_OVERRIDE}" "${folder}/cp850to1252")
  # rw-r--r--, as install(FILES) gives, not what the builder's umask gave
  # the file in the sources.
  file(CHMOD "${folder}/cp850to1252" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
