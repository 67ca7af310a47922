# Shared build rules of the suite: warnings, sanitizers, and one-line library,
# program, test and benchmark declarations so every folder reads the same.

set(NIMBRA_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wshadow -Wnon-virtual-dtor
    -Wimplicit-fallthrough)
# The test build treats every warning as an error, so none creeps in. The
# fuzz build uses another compiler, whose warnings differ: they stay warnings.
if(NIMBRA_SANITIZE AND NOT NIMBRA_FUZZ)
  list(APPEND NIMBRA_WARNINGS -Werror)
endif()
# GCC 12 reports impossible overlaps in inlined std::string concatenation at -O2.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND NIMBRA_WARNINGS -Wno-restrict)
endif()

if(NIMBRA_SANITIZE)
  set(NIMBRA_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
  add_compile_options(${NIMBRA_SAN_FLAGS} -O1)
  add_link_options(${NIMBRA_SAN_FLAGS})
endif()
# Coverage instrumentation for libFuzzer over the whole tree.
if(NIMBRA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# nimbra_library(<name> [STATIC|MODULE] SOURCES ... [HEADERS ...] [LIBS ...] [PRIVATE_LIBS ...])
# A shared library (default) with public headers in include/.
function(nimbra_library name)
  cmake_parse_arguments(A "STATIC;MODULE" "" "SOURCES;HEADERS;LIBS;PRIVATE_LIBS" ${ARGN})
  if(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES} ${A_HEADERS})
  elseif(A_MODULE)
    add_library(${name} MODULE ${A_SOURCES} ${A_HEADERS})
  else()
    add_library(${name} SHARED ${A_SOURCES} ${A_HEADERS})
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${NIMBRA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# nimbra_program(<name> SOURCES ... [LIBS ...])
function(nimbra_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${NIMBRA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()

# nimbra_tests(<label> [PREFIX <prefix>] [SLOW <regex>] SOURCES ... LIBS ...)
# One GoogleTest program per library, labelled with the library's name. A
# prefix keeps apart the CTest names of two programs built from the same tests.
# Tests whose names the regular expression SLOW matches carry the label "slow"
# as well, so that `ctest -LE slow` leaves them out.
function(nimbra_tests label)
  cmake_parse_arguments(A "" "PREFIX;SLOW" "SOURCES;LIBS" ${ARGN})
  set(target ${label}_tests)
  add_executable(${target} ${A_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${target} PRIVATE ${NIMBRA_WARNINGS})
  target_compile_definitions(${target} PRIVATE
    NIMBRA_DATA_DIR="${NIMBRA_DATA_DIR}"
    NIMBRA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    NIMBRA_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    NIMBRA_LIB_DIR="${CMAKE_BINARY_DIR}/lib")
  target_link_libraries(${target} PRIVATE ${A_LIBS} testsupport GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target}
    TEST_PREFIX "${A_PREFIX}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS ${label})
  if(A_SLOW)
    # Tests are known only once discovered; CTest reads this file after them.
    set(relabel ${CMAKE_CURRENT_BINARY_DIR}/${target}_slow.cmake)
    file(WRITE ${relabel}
      "foreach(t IN LISTS ${target}_TESTS)\n"
      "  if(t MATCHES [==[${A_SLOW}]==])\n"
      "    set_tests_properties(\"\${t}\" PROPERTIES LABELS [==[${label};slow]==])\n"
      "  endif()\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${relabel})
  endif()
endfunction()

# nimbra_benchmark(<name> SOURCES ... LIBS ...) — built only with NIMBRA_BENCH, never run as a test.
function(nimbra_benchmark name)
  if(NOT NIMBRA_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_options(${name} PRIVATE ${NIMBRA_WARNINGS})
  target_compile_definitions(${name} PRIVATE NIMBRA_DATA_DIR="${NIMBRA_DATA_DIR}")
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()

# nimbra_optional_sources(<file> ...)
# Sources of a part left out of the build because a library it needs is
# absent on this machine: the check below counts them as listed.
function(nimbra_optional_sources)
  foreach(s IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
               OUTPUT_VARIABLE abs)
    set_property(GLOBAL APPEND PROPERTY NIMBRA_OPTIONAL_SOURCES ${abs})
  endforeach()
endfunction()

# nimbra_check_all_listed(<folder> ...)
# Fails the configuration when a C or C++ source under one of the folders
# belongs to no target, so a misspelt or dropped area or test list cannot
# drop its code and tests without a word. Benchmarks count only when built.
function(nimbra_check_all_listed)
  set(listed)
  set(pending ${CMAKE_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(srcs ${t} SOURCES)
      get_target_property(tdir ${t} SOURCE_DIR)
      if(NOT srcs)
        continue()
      endif()
      foreach(s IN LISTS srcs)
        if(s MATCHES "^\\$<")
          continue()
        endif()
        cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${tdir} NORMALIZE OUTPUT_VARIABLE abs)
        list(APPEND listed ${abs})
      endforeach()
    endforeach()
  endwhile()
  get_property(optional GLOBAL PROPERTY NIMBRA_OPTIONAL_SOURCES)
  list(APPEND listed ${optional})
  set(unlisted)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
    foreach(f IN LISTS found)
      if(NOT NIMBRA_BENCH AND f MATCHES "/bench/")
        continue()
      endif()
      if(NOT f IN_LIST listed)
        list(APPEND unlisted ${f})
      endif()
    endforeach()
  endforeach()
  if(unlisted)
    list(JOIN unlisted "\n  " text)
    message(FATAL_ERROR "Sources that no target lists:\n  ${text}")
  endif()
endfunction()

# nimbra_ui_smoke(<name> SCRIPT <file> COMMAND <program> [args...])
# A smoke test of a UI program under Xvfb (scripts/ui-smoke), labelled smoke
# and with the given label; screenshots land in build/<kind>/smoke-shots.
function(nimbra_ui_smoke name)
  cmake_parse_arguments(A "" "SCRIPT;LABEL" "COMMAND" ${ARGN})
  add_test(NAME smoke.${name}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/ui-smoke ${CMAKE_BINARY_DIR}/smoke-shots ${A_SCRIPT}
            ${A_COMMAND})
  set_tests_properties(smoke.${name} PROPERTIES LABELS "smoke;slow;${A_LABEL}" TIMEOUT 150)
endfunction()
