# The end-to-end fault tests also run whole translations in the process,
# on memory files with an injected read error, so the end-to-end test
# program carries the translator's and the editor's objects too.
if(TARGET e2e_tests)
  target_sources(e2e_tests PRIVATE ${ZAN_OBJS} $<TARGET_OBJECTS:zancfg_lib> ${PLATFORM_OBJS})
endif()
