# The set-up scripts, run as an ordinary user on a machine that seems to
# lack packages, and the configure step without the test libraries
# (tests/scripts/ says how each is done).
if(ZAN_TESTS)
  add_test(NAME SetupScripts.MissingPackages
           COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/setup_test.sh ${CMAKE_SOURCE_DIR})
  add_test(NAME SetupScripts.ConfigureWithoutTestLibraries
           COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/configure_test.sh ${CMAKE_SOURCE_DIR})
endif()
