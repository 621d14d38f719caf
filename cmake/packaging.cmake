# Installation and release packages: `cpack` in a build directory makes a
# .zip of a Windows build and a .deb (with a -dbgsym .ddeb) of a Linux one.
set(cp_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(cp_packaging_out ${PROJECT_BINARY_DIR}/packaging)

set(CPACK_PACKAGE_NAME cp850to1252)
set(CPACK_PACKAGE_VENDOR "the cp850to1252 authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Console filter from DOS code page 850 to Windows code page 1252")
set(CP_PACKAGE_MAINTAINER
  "cp850to1252 maintainers <maintainers@cp850to1252.example>"
  CACHE STRING "Maintainer of the release packages: Name <address>")
set(CPACK_PACKAGE_CONTACT "${CP_PACKAGE_MAINTAINER}")
# Every time in a package is that of the commit (cmake/reproducible.cmake).
set(CPACK_CP_SOURCE_DATE_EPOCH "${CP_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE ${cp_packaging_dir}/package_times.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${cp_packaging_dir}/package_times.cmake)

# The version the packages name, with the commit where one is known: the
# Windows programs carry it in their version resource, the Linux ones in an
# ELF note.
set(cp_product_version "${PROJECT_VERSION}")
if(CP_SOURCE_COMMIT MATCHES "^[0-9a-f]+$")
  string(APPEND cp_product_version ", commit ${CP_SOURCE_COMMIT}")
endif()

if(WIN32)
  # A folder for someone at cmd.exe: both programs, the sample, and the
  # README and license with CR LF line ends, so that Notepad and `type`
  # show them whole.
  install(TARGETS cp850to1252 runtime-fault-demo RUNTIME DESTINATION .)
  # Each program names its version and commit in its version resource too,
  # for whoever holds the .exe without the zip.
  enable_language(RC)
  configure_file(${cp_packaging_dir}/windows/version.rc.in ${cp_packaging_out}/version.rc @ONLY)
  target_sources(cp850to1252 PRIVATE ${cp_packaging_out}/version.rc)
  target_sources(runtime-fault-demo PRIVATE ${cp_packaging_out}/version.rc)
  # README.txt promises a rebuild byte for byte only where there is a
  # commit to rebuild. The text's own line ends are CR LF: configure_file
  # converts the template's lines, not what it puts into them.
  set(cp_built_from_check "")
  if(CP_SOURCE_COMMIT MATCHES "^[0-9a-f]+$")
    string(JOIN "\r\n" cp_built_from_check
      " The same commit, built again with the same"
      "compilers, gives this zip byte for byte (\"Verifying a package\" in the"
      "README.md of the sources tells how). Each program names its commit too:"
      "right-click it in Explorer, Properties, Details, \"Product version\".")
  endif()
  configure_file(${cp_packaging_dir}/windows/README.txt ${cp_packaging_out}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${cp_packaging_out}/LICENSE.txt
    @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${cp_packaging_out}/README.txt ${cp_packaging_out}/LICENSE.txt DESTINATION .)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/ DESTINATION samples)

  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  # The zip unpacks into one folder, cp850to1252-<version>-win32 or -win64.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # In the same order, with the same times and ids, wherever it is made.
  set(CPACK_POST_BUILD_SCRIPTS ${cp_packaging_dir}/windows/repack-zip.cmake)
  include(CPack)
  return()
endif()

configure_file(${cp_packaging_dir}/linux/version_note.cpp.in ${cp_packaging_out}/version_note.cpp @ONLY)
set(CPACK_CP_VERSION_NOTE "cp850to1252 ${cp_product_version}")
target_sources(cp850to1252 PRIVATE ${cp_packaging_out}/version_note.cpp)
target_sources(runtime-fault-demo PRIVATE ${cp_packaging_out}/version_note.cpp)

install(TARGETS cp850to1252 RUNTIME DESTINATION bin)

# Debian wants the man page and the changelog compressed with gzip -9n
# (no name or time stamp, so the same sources give the same bytes), and a
# machine-readable copyright file.
set(cp_docdir share/doc/cp850to1252)
configure_file(${cp_packaging_dir}/debian/changelog.in ${cp_packaging_out}/changelog @ONLY)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE cp_license)
string(REGEX REPLACE "^.*\n(Permission is hereby)" "\\1" cp_license "${cp_license}")
string(STRIP "${cp_license}" cp_license)
string(REPLACE "\n\n" "\n.\n" cp_license "${cp_license}")
string(REPLACE "\n" "\n " cp_license_text " ${cp_license}")
configure_file(${cp_packaging_dir}/debian/copyright.in ${cp_packaging_out}/copyright @ONLY)

find_program(CP_GZIP gzip)
if(CP_GZIP)
  foreach(source IN ITEMS ${PROJECT_SOURCE_DIR}/docs/cp850to1252.1 ${cp_packaging_out}/changelog)
    get_filename_component(name ${source} NAME)
    set(plain ${cp_packaging_out}/gz/${name})
    add_custom_command(OUTPUT ${plain}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
      COMMAND ${CP_GZIP} -9nf ${plain}
      DEPENDS ${source} VERBATIM)
    list(APPEND cp_gzipped ${plain}.gz)
  endforeach()
  add_custom_target(cp_compressed_docs ALL DEPENDS ${cp_gzipped})
  install(FILES ${cp_packaging_out}/gz/cp850to1252.1.gz DESTINATION share/man/man1)
  install(FILES ${cp_packaging_out}/gz/changelog.gz DESTINATION ${cp_docdir})
else()
  install(FILES ${PROJECT_SOURCE_DIR}/docs/cp850to1252.1 DESTINATION share/man/man1)
  install(FILES ${cp_packaging_out}/changelog DESTINATION ${cp_docdir})
endif()
install(FILES ${cp_packaging_out}/copyright DESTINATION ${cp_docdir})
# The lintian override is for the .deb alone: cpack puts it into the
# package's staging folder (packaging/debian/lintian-override.cmake), so
# that cmake --install leaves no lintian file under its prefix.
if(CP_FREESTANDING OR CP_LINK_STATIC STREQUAL "-static-pie")
  set(CPACK_CP_LINTIAN_OVERRIDE ${cp_packaging_dir}/debian/lintian-overrides)
  set(CPACK_PRE_BUILD_SCRIPTS ${cp_packaging_dir}/debian/lintian-override.cmake
    ${cp_packaging_dir}/package_times.cmake)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Left to itself CPack would ask dpkg for the architecture, which is the
# build machine's; the processor's folder names the target's.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${cp_debian_architecture})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION
  "cp850to1252 reads standard input, changes every byte through one fixed
256-entry table from DOS code page 850 (DOS Latin-1) to Windows code page
1252, and writes the result to standard output. Line ends pass unchanged,
nothing is added or guessed, and the input ends at its first Ctrl-Z byte,
the DOS end-of-file mark. Box drawings and other characters that code page
1252 lacks pass through as they are.
.
A failure ends with a fixed exit status and a short report of code
addresses; the debugging information that resolves them is in the package
cp850to1252-dbgsym.
.
${cp_built_from}
${cp_built_from_rest}")
# The package holds the program stripped; its debugging information goes
# into cp850to1252-dbgsym under /usr/lib/debug/.build-id, where addr2line
# and gdb find it by the program's build id.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${cp_packaging_dir}/debian/mend-packages.cmake)
# The dependencies come from dpkg-shlibdeps (package dpkg-dev) where it
# is installed: none for a program built without a C library, libc6 for
# one that links it.
#
# A cross build that links the C library dynamically has no C library of
# its processor installed here for dpkg-shlibdeps to find; it depends on
# the C library's package (cp_libc_package, libc6 unless processor.cmake
# names another) of the version it was built against, which is what that
# library's own shlibs file asks (libc6 (>= 2.36) for Debian 12's).
find_program(CP_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(cp_cross_libc "")
if(CMAKE_CROSSCOMPILING AND NOT WIN32 AND NOT CP_LINK_STATIC AND NOT CP_FREESTANDING)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${cp_libc_package}-${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}-cross
    OUTPUT_VARIABLE cp_cross_libc ERROR_QUIET)
  string(REGEX MATCH "^[0-9]+\\.[0-9]+" cp_cross_libc "${cp_cross_libc}")
endif()
if(cp_cross_libc)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${cp_libc_package} (>= ${cp_cross_libc})")
elseif(CP_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(NOT CP_FREESTANDING)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${cp_libc_package}")
endif()
include(CPack)
