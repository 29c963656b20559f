# Release builds of the programs get the protections a Debian package is
# built with (the set dpkg-buildflags gives with hardening=+all): checked
# string and memory functions, a stack protector, a position-independent
# executable, and the relocations made read-only and bound at start-up.
# Debug, sanitizer and fuzz builds keep their own flags: the sanitizers
# replace the checked functions, and a fuzzer wants nothing between it and
# the code.

if(NOT ZAN_FUZZ AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  include(CheckPIESupported)
  check_pie_supported(OUTPUT_VARIABLE zan_pie_message LANGUAGES CXX)
  set(zan_release "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  get_property(zan_targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${zan_targets})
    get_target_property(type ${target} TYPE)
    # The programs and the objects they are made of; test programs keep
    # the plain flags.
    if(NOT type STREQUAL "OBJECT_LIBRARY" AND NOT target STREQUAL "zan" AND NOT target STREQUAL "zancfg")
      continue()
    endif()
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    # _FORTIFY_SOURCE is replaced, not stacked on a value the compiler
    # may already define.
    target_compile_options(${target} PRIVATE
      "$<${zan_release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong;-Wformat;-Werror=format-security>")
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE "$<${zan_release}:LINKER:-z,relro;LINKER:-z,now>")
    endif()
  endforeach()
endif()
