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

# The sanitizer and thread-checker builds keep line tables only (-g1):
# enough for every report's file and line, a third less compile time than
# full debug information, which CI's two cores cannot spare.
if(NIMBRA_SANITIZE OR NIMBRA_TSAN)
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_C_FLAGS_DEBUG "${CMAKE_C_FLAGS_DEBUG}")
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
endif()
if(NIMBRA_SANITIZE)
  set(NIMBRA_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
  add_compile_options(${NIMBRA_SAN_FLAGS} -O1)
  add_link_options(${NIMBRA_SAN_FLAGS})
endif()
# ThreadSanitizer (make tsan): the threaded libraries and their tests only.
# It cannot share a process with AddressSanitizer, hence a build of its own.
if(NIMBRA_TSAN)
  if(NIMBRA_SANITIZE)
    message(FATAL_ERROR "NIMBRA_TSAN and NIMBRA_SANITIZE exclude each other")
  endif()
  set(NIMBRA_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${NIMBRA_TSAN_FLAGS} -O1)
  add_link_options(${NIMBRA_TSAN_FLAGS})
endif()
# Coverage instrumentation for libFuzzer over the whole tree.
if(NIMBRA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Unity build: the test build compiles the C++ sources of each library and
# test program in batches of NIMBRA_UNITY_BATCH files, one compiler run each,
# which cuts the time spent reading the same headers over and over. The batch
# files include their sources by paths relative to themselves, so they read
# the same in every clone and the compiler cache serves them all. A source
# that cannot share a batch (it defines a file-local name another one also
# defines) is marked with nimbra_no_unity().
option(NIMBRA_UNITY "Compile sources in batches (unity build)" OFF)
set(NIMBRA_UNITY_BATCH 10 CACHE STRING "Sources per unity batch")

# nimbra_no_unity(<file> ...): compile these sources on their own.
function(nimbra_no_unity)
  set_source_files_properties(${ARGN} PROPERTIES NIMBRA_NO_UNITY ON)
endfunction()

# Called at the end of the target's folder, when all its sources are known.
# Each source folder is cut into its own batches, in listed order, so a
# source added to one folder changes no batch of another (and costs no other
# cache entry); leaving a source out of its batch changes no other batch.
function(nimbra_unity_batches target)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(tdir ${target} SOURCE_DIR)
  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/unity)
  set(folders)
  foreach(s IN LISTS srcs)
    if(NOT s MATCHES "\\.(cpp|cc)$" OR s MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${tdir} NORMALIZE OUTPUT_VARIABLE abs)
    cmake_path(GET abs PARENT_PATH folder)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE name)
      string(MAKE_C_IDENTIFIER "${name}" name)
      set(name_${key} ${name})
      set(count_${key} 0)
      set(text_${key})
    endif()
    math(EXPR count_${key} "${count_${key}} + 1")
    get_source_file_property(alone ${abs} NIMBRA_NO_UNITY)
    if(NOT alone)
      cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${outdir}/${target} OUTPUT_VARIABLE rel)
      math(EXPR batch "(${count_${key}} - 1) / ${NIMBRA_UNITY_BATCH}")
      string(APPEND text_${key}_${batch} "#include \"${rel}\"\n")
      set_source_files_properties(${abs} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
  endforeach()
  foreach(key IN LISTS folders)
    math(EXPR last "(${count_${key}} - 1) / ${NIMBRA_UNITY_BATCH}")
    foreach(batch RANGE ${last})
      if(NOT DEFINED text_${key}_${batch})
        continue()
      endif()
      set(file ${outdir}/${target}/${name_${key}}_${batch}.cpp)
      file(CONFIGURE OUTPUT ${file}
           CONTENT "// Written by the build: a unity batch of ${target}.\n${text_${key}_${batch}}")
      target_sources(${target} PRIVATE ${file})
    endforeach()
  endforeach()
endfunction()

function(nimbra_unity target)
  if(NIMBRA_UNITY)
    # A batch includes the sources, so GCC takes a type of a source's
    # anonymous namespace for one of a header; in a batch that says nothing.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    cmake_language(EVAL CODE "cmake_language(DEFER CALL nimbra_unity_batches ${target})")
  endif()
endfunction()

# nimbra_path_define(<source> <NAME=value> ...)
# A definition that holds a path of the checkout, given to the one source that
# needs it (compiled on its own), so no other compile line carries the path.
function(nimbra_path_define source)
  set_source_files_properties(${source} PROPERTIES COMPILE_DEFINITIONS "${ARGN}" NIMBRA_NO_UNITY ON)
endfunction()

# Plug-in libraries register their types, commands and rows from static
# objects while they load; often nothing calls them by symbol, so the
# linker's --as-needed (Debian's default) would drop them from the NEEDED
# list of whatever links them, and their features would vanish from the
# program. Every link of a plug-in goes through this feature, which keeps it
# and nothing else.
set(CMAKE_LINK_LIBRARY_USING_NIMBRA_KEEP
    "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_NIMBRA_KEEP_SUPPORTED TRUE)

# nimbra_keep_plugins(): called once after every folder is read. Each link
# item that names a plug-in (a library declared with nimbra_library(...
# PLUGIN ...)) in any target of the tree is linked with NIMBRA_KEEP, so no
# CMakeLists has to remember it and none can link a plug-in without it.
# NIMBRA_PLUGIN_NAMES lists the plug-ins for the test that checks they all
# registered.
function(nimbra_keep_plugins)
  get_property(plugins GLOBAL PROPERTY NIMBRA_PLUGINS)
  nimbra_all_targets(targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      if(type STREQUAL "INTERFACE_LIBRARY" AND prop STREQUAL "LINK_LIBRARIES")
        continue()
      endif()
      get_target_property(items ${t} ${prop})
      if(NOT items)
        continue()
      endif()
      set(kept)
      set(changed FALSE)
      foreach(item IN LISTS items)
        if(item IN_LIST plugins)
          list(APPEND kept "$<LINK_LIBRARY:NIMBRA_KEEP,${item}>")
          set(changed TRUE)
        else()
          list(APPEND kept "${item}")
        endif()
      endforeach()
      if(changed)
        set_property(TARGET ${t} PROPERTY ${prop} "${kept}")
      endif()
    endforeach()
  endforeach()
  set(NIMBRA_PLUGIN_NAMES ${plugins} PARENT_SCOPE)
endfunction()

# nimbra_all_targets(<out>): every target the build declares, folder by folder.
function(nimbra_all_targets out)
  set(all)
  set(pending ${CMAKE_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# nimbra_library(<name> [STATIC|MODULE] [PLUGIN] SOURCES ... [HEADERS ...] [LIBS ...] [PRIVATE_LIBS ...])
# A shared library (default) with public headers in include/. PLUGIN marks a
# library that registers from static objects (see nimbra_keep_plugins).
function(nimbra_library name)
  cmake_parse_arguments(A "STATIC;MODULE;PLUGIN" "" "SOURCES;HEADERS;LIBS;PRIVATE_LIBS" ${ARGN})
  if(A_PLUGIN)
    set_property(GLOBAL APPEND PROPERTY NIMBRA_PLUGINS ${name})
  endif()
  if(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES} ${A_HEADERS})
  elseif(A_MODULE)
    add_library(${name} MODULE ${A_SOURCES} ${A_HEADERS})
  else()
    add_library(${name} SHARED ${A_SOURCES} ${A_HEADERS})
  endif()
  # The public headers are the listed ones under include/; a library that
  # lists none has no public include folder (a module, say), and one that
  # lists some must have the folder.
  set(public ${A_HEADERS})
  list(FILTER public INCLUDE REGEX "^(${CMAKE_CURRENT_SOURCE_DIR}/)?include/")
  if(public)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include)
      message(FATAL_ERROR "${name} lists public headers but ${CMAKE_CURRENT_SOURCE_DIR}/include is missing")
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  # All listed headers: the header check keeps those under a public include
  # folder, some of which a library adds after this call.
  set_property(TARGET ${name} PROPERTY NIMBRA_HEADERS ${A_HEADERS})
  target_compile_options(${name} PRIVATE ${NIMBRA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  nimbra_unity(${name})
endfunction()

# nimbra_test_library(<name> MODULE|SHARED|STATIC|OBJECT <source> ...)
# A small library that only tests link or load, built with the same warnings
# as everything else.
function(nimbra_test_library name kind)
  add_library(${name} ${kind} ${ARGN})
  target_compile_options(${name} PRIVATE ${NIMBRA_WARNINGS})
endfunction()

# nimbra_program(<name> SOURCES ... [LIBS ...])
function(nimbra_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${NIMBRA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  nimbra_unity(${name})
endfunction()

# Each test program runs as a few CTest entries (shards), each one process
# running its share of the tests: a process per test would pay the sanitizer
# start-up of the big libraries about 2,000 times. NIMBRA_TEST_PER_PROCESS
# registers every test as its own entry instead (slower; for bisecting a
# test that depends on another).
set(NIMBRA_TEST_SHARDS 4 CACHE STRING "CTest entries per test program")
# A shard in which a test skipped and none failed ends with this code
# (testsupport's TestMain.cpp) and CTest lists it as skipped. A skip pattern
# on the output would do the same but would also hide a failure beside the
# skip, since CTest's skip pattern wins over the exit code.
set(NIMBRA_TEST_SKIPPED 77)
option(NIMBRA_TEST_PER_PROCESS "Run every test in its own process" OFF)

# nimbra_tests(<label> [REGISTRATION] [PREFIX <prefix>] [SLOW <gtest filter>] SOURCES ... LIBS ...)
# One GoogleTest program per library, labelled with the library's name. A
# prefix keeps apart the CTest names of two programs built from the same tests.
# Tests that the GoogleTest filter SLOW selects (patterns joined by ':') run
# in their own entry labelled "slow" as well, so that `ctest -LE slow` leaves
# them out. REGISTRATION marks tests that stand on plug-ins registering at
# load: they are labelled "registration" and CI runs them in the release
# build too (target registration_programs), whose links differ.
function(nimbra_tests label)
  cmake_parse_arguments(A "REGISTRATION" "PREFIX;SLOW" "SOURCES;LIBS" ${ARGN})
  set(target ${label}_tests)
  set(labels ${label})
  if(A_REGISTRATION)
    list(APPEND labels registration)
    set_property(GLOBAL APPEND PROPERTY NIMBRA_REGISTRATION_TESTS ${target})
  endif()
  add_executable(${target} ${A_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${target} PRIVATE ${NIMBRA_WARNINGS})
  # Test sources are heavy on templates and light at run time: unoptimised
  # they compile in half the time, and the libraries they drive keep -O1.
  if(NIMBRA_SANITIZE OR NIMBRA_TSAN)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  nimbra_test_paths(${target}
    NIMBRA_DATA_DIR "${NIMBRA_DATA_DIR}"
    NIMBRA_TEST_DIR "${CMAKE_CURRENT_SOURCE_DIR}/tests"
    NIMBRA_BIN_DIR "${CMAKE_BINARY_DIR}/bin"
    NIMBRA_LIB_DIR "${CMAKE_BINARY_DIR}/lib")
  cmake_language(EVAL CODE "cmake_language(DEFER CALL nimbra_write_test_paths ${target})")
  target_link_libraries(${target} PRIVATE ${A_LIBS} testsupport testsupport_main GTest::gmock)
  nimbra_unity(${target})
  if(NIMBRA_TEST_PER_PROCESS)
    nimbra_tests_per_process(${target} "${labels}" "${A_PREFIX}" "${A_SLOW}")
    return()
  endif()
  set(name ${A_PREFIX}${label})
  set(rest)
  if(A_SLOW)
    add_test(NAME ${name}.slow COMMAND ${target} --gtest_brief=1 --gtest_filter=${A_SLOW})
    set_tests_properties(${name}.slow PROPERTIES LABELS "${labels};slow"
      SKIP_RETURN_CODE ${NIMBRA_TEST_SKIPPED} ENVIRONMENT "LP_NUM_THREADS=0")
    set(rest --gtest_filter=-${A_SLOW})
  endif()
  math(EXPR last "${NIMBRA_TEST_SHARDS} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}.${i} COMMAND ${target} --gtest_brief=1 ${rest})
    # Offscreen GL renders on the calling thread: the software rasteriser's
    # worker threads, still alive at exit, crash LeakSanitizer's tracer.
    set_tests_properties(${name}.${i} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE ${NIMBRA_TEST_SKIPPED}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${NIMBRA_TEST_SHARDS};GTEST_SHARD_INDEX=${i};LP_NUM_THREADS=0")
  endforeach()
endfunction()

function(nimbra_tests_per_process target label prefix slow)
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${label}")
  if(slow)
    # Tests are known only once discovered; CTest reads this file after them.
    string(REPLACE "." "\\\\." pattern "${slow}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    string(REPLACE ":" "|" pattern "${pattern}")
    set(relabel ${CMAKE_CURRENT_BINARY_DIR}/${target}_slow.cmake)
    file(WRITE ${relabel}
      "foreach(t IN LISTS ${target}_TESTS)\n"
      "  if(t MATCHES [==[^(${prefix})?(${pattern})$]==])\n"
      "    set_tests_properties(\"\${t}\" PROPERTIES LABELS [==[${label};slow]==])\n"
      "  endif()\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${relabel})
  endif()
endfunction()

# nimbra_test_paths(<test target> <NAME> <path> ...)
# Paths a test program needs (of the checkout or the build; generator
# expressions allowed). Its sources `#include <testsupport/TestPaths.h>` and
# use each NAME as a `const char*`. The header holds them relative to the
# build folder and the program resolves them at run time: an absolute path in
# a compiled file or on a compile line would keep the compiler cache from
# serving a clone of the tree in another folder.
function(nimbra_test_paths target)
  set_property(TARGET ${target} APPEND PROPERTY NIMBRA_TEST_PATHS ${ARGN})
endfunction()

function(nimbra_write_test_paths target)
  get_target_property(pairs ${target} NIMBRA_TEST_PATHS)
  set(text "#pragma once\n// Written by the build: paths of ${target}, relative to the build.\n")
  string(APPEND text "#include <testsupport/BuildPaths.h>\n")
  while(pairs)
    list(POP_FRONT pairs name value)
    string(APPEND text "#define ${name} (::testsupport::paths::fromBuild(\""
           "$<PATH:RELATIVE_PATH,${value},${CMAKE_BINARY_DIR}>\"))\n")
  endwhile()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths)
  file(GENERATE OUTPUT ${dir}/testsupport/TestPaths.h CONTENT "${text}")
  target_include_directories(${target} PRIVATE ${dir})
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
  set_property(GLOBAL APPEND PROPERTY NIMBRA_BENCHMARKS ${name})
  # A source shared with a batched test program is only in that program's
  # batch: this target needs its own.
  nimbra_unity(${name})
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
  nimbra_all_targets(targets)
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
