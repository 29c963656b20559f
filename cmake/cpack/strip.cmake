# Run by cpack on the staged files before it packs them: the two programs
# stripped as Debian's own packages are.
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
