# Fuzz targets (libFuzzer), built only with clang and -DZAN_FUZZ=ON:
#
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZAN_FUZZ=ON -DZAN_TESTS=OFF
#   cmake --build build-fuzz -j2 --target fuzz_targets
#
# Every object of the build then carries AddressSanitizer, UndefinedBehavior-
# Sanitizer (any report aborts) and the fuzzer's coverage counters; each
# fuzz/<name>_fuzz.cc becomes the program fuzz_<name>.
option(ZAN_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)
if(ZAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZAN_FUZZ needs clang (CXX=clang++), not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  # The flags in force at the end of this directory apply to all its
  # targets, those made before this file was included as well.
  string(APPEND CMAKE_CXX_FLAGS
         " -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
         " -fno-omit-frame-pointer")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -fsanitize=address,undefined")
  add_custom_target(fuzz_targets)
  file(GLOB fuzzsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cc)
  foreach(src ${fuzzsrcs})
    get_filename_component(base ${src} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name ${base})
    add_executable(fuzz_${name} ${src} ${ZAN_OBJS} $<TARGET_OBJECTS:zancfg_lib> ${PLATFORM_OBJS}
                   ${TESTING_OBJS})
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_${name} PRIVATE ${PLATFORM_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    add_dependencies(fuzz_targets fuzz_${name})
  endforeach()
endif()
