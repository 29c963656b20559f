# Run by cpack on the staged files before it packs them: the two programs
# stripped as Debian's own packages are, and the lintian overrides, which
# belong to the package alone (an install from source has no use for them).
if(NOT CPACK_ZAN_STRIP)
  message(FATAL_ERROR "no strip program: the package would carry debug information")
endif()
file(GLOB zan_staged_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/${CPACK_ZAN_BINDIR}/*")
if(NOT zan_staged_programs)
  message(FATAL_ERROR "no programs staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${zan_staged_programs})
  execute_process(
    COMMAND ${CPACK_ZAN_STRIP} --strip-unneeded --remove-section=.comment --remove-section=.note ${program}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${program}")
  endif()
endforeach()
get_filename_component(zan_staged_prefix "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${CPACK_PACKAGING_INSTALL_PREFIX}" ABSOLUTE)
file(COPY "${CPACK_ZAN_OVERRIDES}" DESTINATION "${zan_staged_prefix}/share/lintian/overrides")
file(RENAME "${zan_staged_prefix}/share/lintian/overrides/lintian-overrides"
     "${zan_staged_prefix}/share/lintian/overrides/zanmark")
