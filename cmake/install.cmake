# Installation and the Debian package.
#
#   cmake --install build --prefix /usr/local          (DESTDIR is honoured)
#   cd build && cpack -G DEB                            (zanmark_<version>_<arch>.deb)
#
# Installed: bin/zan, bin/zancfg, the manual pages zan(1) and zancfg(1) in
# share/man/man1, and in share/doc/zanmark the README, a sample
# configuration with its commentary and a sample exceptions file.  Nothing
# is put beside the programs: zan looks for zan.cfg and zan.xpt in its own
# directory, and a file a package put there would be overwritten by every
# upgrade; users keep their configuration where the ZAN variable says.

include(GNUInstallDirs)

install(TARGETS zan zancfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages go in compressed, as Debian installs them.
set(zan_manpages ${CMAKE_SOURCE_DIR}/man/zan.1 ${CMAKE_SOURCE_DIR}/man/zancfg.1)
find_program(ZAN_GZIP gzip)
if(ZAN_GZIP)
  set(zan_manpages_gz)
  foreach(page ${zan_manpages})
    get_filename_component(name ${page} NAME)
    set(gz ${CMAKE_BINARY_DIR}/man/${name}.gz)
    add_custom_command(
      OUTPUT ${gz}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${ZAN_GZIP} -9n -c ${page} > ${gz}
      DEPENDS ${page}
      COMMENT "Compressing manual page ${name}"
      VERBATIM)
    list(APPEND zan_manpages_gz ${gz})
  endforeach()
  add_custom_target(manpages ALL DEPENDS ${zan_manpages_gz})
  install(FILES ${zan_manpages_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${zan_manpages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(FILES
  ${CMAKE_SOURCE_DIR}/README.md
  ${CMAKE_SOURCE_DIR}/docs/zan.cfg
  ${CMAKE_SOURCE_DIR}/docs/zan.cfg.txt
  ${CMAKE_SOURCE_DIR}/docs/zan.xpt
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---------------------------------------------------------------- package

set(CPACK_PACKAGE_NAME "zanmark")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Zanmark")
set(CPACK_PACKAGE_CONTACT "Zanmark developers <zanmark@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text to Grade 2 braille translator for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
  "zan turns plain text files into English Grade 2 (or Grade 1) ASCII braille,
formatted into lines and braille pages with page numbers, titles and
print-page indicators, and writes it to a file or straight to an embosser.
zancfg is a full-screen terminal editor for zan's configuration file.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The libraries the programs link against, found by dpkg-shlibdeps where the
# machine has it (dpkg-dev); the known list otherwise.
find_program(ZAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libtinfo6")
endif()
include(CPack)
