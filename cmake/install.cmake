# Installation and the Debian package.
#
#   cmake --install build --prefix /usr/local          (DESTDIR is honoured)
#   cd build && cpack -G DEB                            (zanmark_<version>-1_<arch>.deb)
#
# Installed: bin/zan, bin/zancfg, the manual pages zan(1) and zancfg(1) in
# share/man/man1; in share/zanmark the sample configuration with its
# commentary and the sample exceptions file, which the manual pages tell
# users to copy (so they live with the program, not with the
# documentation, which small systems leave out); in share/doc/zanmark the
# README, the copyright and the package's change log, compressed.  Nothing
# is put beside the programs or in /etc/zanmark: a file there would be the
# configuration of every user, and zan's own settings are the defaults.

include(GNUInstallDirs)

set(ZAN_PACKAGE_RELEASE 1)

install(TARGETS zan zancfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and documents go in compressed, as Debian installs them;
# -n keeps the time out of the gzip header, so two builds give the same
# bytes.
find_program(ZAN_GZIP gzip)
set(zan_gz_files)
function(zan_compressed src name dest)
  if(NOT ZAN_GZIP)
    install(FILES ${src} DESTINATION ${dest} RENAME ${name})
    return()
  endif()
  set(gz ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
    COMMAND ${ZAN_GZIP} -9n -c ${src} > ${gz}
    DEPENDS ${src}
    COMMENT "Compressing ${name}"
    VERBATIM)
  install(FILES ${gz} DESTINATION ${dest})
  set(zan_gz_files ${zan_gz_files} ${gz} PARENT_SCOPE)
endfunction()

zan_compressed(${CMAKE_SOURCE_DIR}/man/zan.1 zan.1 ${CMAKE_INSTALL_MANDIR}/man1)
zan_compressed(${CMAKE_SOURCE_DIR}/man/zancfg.1 zancfg.1 ${CMAKE_INSTALL_MANDIR}/man1)
zan_compressed(${CMAKE_SOURCE_DIR}/README.md README.md ${CMAKE_INSTALL_DOCDIR})
zan_compressed(${CMAKE_SOURCE_DIR}/debian/changelog changelog.Debian ${CMAKE_INSTALL_DOCDIR})
if(zan_gz_files)
  add_custom_target(compressed_docs ALL DEPENDS ${zan_gz_files})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES
  ${CMAKE_SOURCE_DIR}/docs/zan.cfg
  ${CMAKE_SOURCE_DIR}/docs/zan.cfg.txt
  ${CMAKE_SOURCE_DIR}/docs/zan.xpt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zanmark)

# The change log names the version the package says it is.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog zan_changelog_top LIMIT_COUNT 1)
if(NOT zan_changelog_top MATCHES "^zanmark \\(${PROJECT_VERSION}-${ZAN_PACKAGE_RELEASE}\\) ")
  message(FATAL_ERROR "debian/changelog begins with '${zan_changelog_top}', "
          "not with version ${PROJECT_VERSION}-${ZAN_PACKAGE_RELEASE}")
endif()

# ---------------------------------------------------------------- package

set(CPACK_PACKAGE_NAME "zanmark")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZAN_PACKAGE_RELEASE})
set(CPACK_PACKAGE_VENDOR "Zanmark")
set(CPACK_PACKAGE_CONTACT "Zanmark developers <developers@zanmark.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zanmark.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text to Grade 2 braille translator for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
  "zan turns plain text files into English Grade 2 (or Grade 1) ASCII braille,
formatted into lines and braille pages with page numbers, titles and
print-page indicators, and writes it to a file or straight to an embosser.
zancfg is a full-screen terminal editor for zan's configuration file.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Stripped as Debian strips (debug information, symbols and the comment
# and note sections lintian counts as unneeded); the build's own binaries
# keep their symbols for the debugger.
set(CPACK_STRIP_FILES OFF)
find_program(ZAN_STRIP NAMES strip)
set(CPACK_ZAN_STRIP "${ZAN_STRIP}")
set(CPACK_ZAN_BINDIR "${CMAKE_INSTALL_BINDIR}")
# Each lintian tag the package is known to give, with the reason it stands.
set(CPACK_ZAN_OVERRIDES "${CMAKE_SOURCE_DIR}/debian/lintian-overrides")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/cpack/stage.cmake)
# The libraries the programs link against, found by dpkg-shlibdeps where the
# machine has it (dpkg-dev); the known list otherwise.
find_program(ZAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libtinfo6")
endif()
include(CPack)
