# Project functions: one static library per subsystem folder, one test program per
# test folder, and the CMake package exported from the build tree.

set(CALVORIN_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
set_property(GLOBAL PROPERTY CALVORIN_EXPORTED_TARGETS "")

# calvorin_unity(<target>): compile the target's sources eight to a file, so that the Qt
# and test headers are parsed and their inline code compiled once per eight sources. Only
# for targets whose sources share no file-local names (a clash is a compile error).
option(CALVORIN_UNITY_BUILD "Compile the targets marked UNITY eight sources at a time" ON)
function(calvorin_unity target)
  if(CALVORIN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # GCC takes the sources included by a unity file for headers and warns about test
    # fixtures in anonymous namespaces; each source still keeps them to itself.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# add_calvorin_library(<name> [DEPENDS <targets>...] [SOURCES <files>...])
# Builds calvorin_<name> (alias Calvorin::<name>) from every .cpp/.h of the calling
# folder (sub-folders that hold their own CMakeLists.txt are separate libraries).
# Includes are written from src/: #include "engine/Ephemeris.h".
function(add_calvorin_library name)
  cmake_parse_arguments(ARG "UNITY" "" "DEPENDS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(calvorin_${name} STATIC ${sources} ${ARG_SOURCES})
  add_library(Calvorin::${name} ALIAS calvorin_${name})
  set_target_properties(calvorin_${name} PROPERTIES EXPORT_NAME ${name})
  target_include_directories(calvorin_${name} PUBLIC
      $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
      $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>)
  target_compile_options(calvorin_${name} PRIVATE ${CALVORIN_WARNINGS})
  if(ARG_DEPENDS)
    target_link_libraries(calvorin_${name} PUBLIC ${ARG_DEPENDS})
  endif()
  if(ARG_UNITY)
    calvorin_unity(calvorin_${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY CALVORIN_EXPORTED_TARGETS calvorin_${name})
endfunction()

# add_calvorin_tests(<name> [WINDOWS | WIDGETS] [DEPENDS <targets>...])
# One GoogleTest program test_<name> from every .cpp of the calling folder; each test
# case becomes a CTest test. Without WINDOWS or WIDGETS the program makes no window: it
# links the kit's Qt Core part (tests/kit/ProgramFolder.h, UiScript.h) and what DEPENDS
# names. With WINDOWS it links the whole kit (tests/kit/Kit.h, hence the program and Qt
# Widgets); with WIDGETS only the kit's widget part (tests/kit/Widgets.h: windows and
# controls the test makes itself, no program). Windows are made offscreen.
function(add_calvorin_tests name)
  cmake_parse_arguments(ARG "UNITY;WINDOWS;WIDGETS" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  # Test programs are compiled for build speed (no optimisation, no debug information):
  # they are most of the build, and the libraries they test keep the build type's flags.
  target_compile_options(test_${name} PRIVATE ${CALVORIN_WARNINGS} -O0 -g0)
  if(ARG_WINDOWS)
    target_link_libraries(test_${name} PRIVATE Calvorin::testkit_main Calvorin::testkit ${ARG_DEPENDS})
  elseif(ARG_WIDGETS)
    target_link_libraries(test_${name} PRIVATE Calvorin::testkit_main ${ARG_DEPENDS})
  else()
    target_link_libraries(test_${name} PRIVATE Calvorin::testkit_core_main ${ARG_DEPENDS})
  endif()
  if(ARG_UNITY)
    calvorin_unity(test_${name})
  endif()
  calvorin_floor_program(test_${name})
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  if(ARG_WINDOWS OR ARG_WIDGETS)
    calvorin_discovered_test_properties(test_${name} ${name} window)
  else()
    calvorin_discovered_test_properties(test_${name} ${name} unit)
    set_property(GLOBAL APPEND PROPERTY CALVORIN_WINDOWLESS_TEST_PROGRAMS test_${name})
  endif()
endfunction()

# calvorin_link_closure(<target> <out-var>): <target> and every target it links, directly or
# through the targets it links (aliases resolved; link-only dependencies of static
# libraries followed; other generator expressions skipped).
function(calvorin_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      set(t ${aliased})
    endif()
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    set(links "")
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
        set(link ${CMAKE_MATCH_1})
      endif()
      if(NOT link MATCHES "[$<>]" AND TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# calvorin_check_windowless_tests(<report>): writes to <report> one line for each test
# program made without WINDOWS or WIDGETS that links Qt Widgets all the same (through a
# library it tests); the test layout.windowless_tests fails when there is one.
function(calvorin_check_windowless_tests report)
  get_property(programs GLOBAL PROPERTY CALVORIN_WINDOWLESS_TEST_PROGRAMS)
  get_target_property(widgets Qt6::Widgets ALIASED_TARGET)
  if(NOT widgets)
    set(widgets Qt6::Widgets)
  endif()
  set(text "")
  foreach(program IN LISTS programs)
    calvorin_link_closure(${program} closure)
    if(widgets IN_LIST closure)
      string(APPEND text "${program} links Qt Widgets\n")
    endif()
  endforeach()
  file(WRITE ${report} "${text}")
endfunction()

# ---------------------------------------------------------------- test labels and homes
# Every test carries one label, so that `ctest -L <label>` runs a part of the suite:
#   unit    tests that open no window       window  tests that open windows or the program
#   fuzz    the short fuzz runs             layout  the checks of the source tree
#   long    walks of minutes (a test suite whose name ends in Long, in any test program)
# and runs with a home of its own (see calvorin_test_environment). A test program made
# without WINDOWS or WIDGETS is labelled unit, one made with either window; its suites
# named ...Long are labelled long instead, so that `-L unit` and `-L window` stay quick.

# calvorin_test_environment(<out-var> <home>): the environment of a test: windows
# offscreen, and HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR
# (mode 0700) in <build>/test-homes/<home>, so that no test reads or writes the home of
# whoever runs it. The tests of one program share its home.
function(calvorin_test_environment out home)
  set(root ${PROJECT_BINARY_DIR}/test-homes/${home})
  file(MAKE_DIRECTORY ${root}/home ${root}/config ${root}/data ${root}/cache ${root}/runtime)
  file(CHMOD ${root}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(${out} QT_QPA_PLATFORM=offscreen HOME=${root}/home XDG_CONFIG_HOME=${root}/config
      XDG_DATA_HOME=${root}/data XDG_CACHE_HOME=${root}/cache XDG_RUNTIME_DIR=${root}/runtime PARENT_SCOPE)
endfunction()

# calvorin_test_properties(<label> <home> <tests>... [ENVIRONMENT <entries>...]): the label
# and the environment (with the given entries added) of tests added with add_test.
function(calvorin_test_properties label home)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  calvorin_test_environment(environment ${home})
  list(APPEND environment ${ARG_ENVIRONMENT})
  set_tests_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES LABELS ${label} ENVIRONMENT "${environment}")
endfunction()

# calvorin_discovered_test_properties(<target> <home> <label> [ENVIRONMENT <entries>...]):
# the same for the tests that gtest_discover_tests finds in <target> when CTest starts, set
# by a file CTest reads after the discovery (its own PROPERTIES would split the environment
# list); the tests of a suite whose name ends in Long are labelled long.
function(calvorin_discovered_test_properties target home label)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  calvorin_test_environment(environment ${home})
  list(APPEND environment ${ARG_ENVIRONMENT})
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  set(text [=[
if(@target@_TESTS)
  set(calvorin_long_tests ${@target@_TESTS})
  set(calvorin_other_tests ${@target@_TESTS})
  list(FILTER calvorin_long_tests INCLUDE REGEX "^[^.]*Long\\.")
  list(FILTER calvorin_other_tests EXCLUDE REGEX "^[^.]*Long\\.")
  if(calvorin_other_tests)
    set_tests_properties(${calvorin_other_tests} PROPERTIES LABELS @label@ ENVIRONMENT "@environment@")
  endif()
  if(calvorin_long_tests)
    set_tests_properties(${calvorin_long_tests} PROPERTIES LABELS long ENVIRONMENT "@environment@")
  endif()
endif()
]=])
  string(CONFIGURE "${text}" text @ONLY)
  file(WRITE ${file} "${text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# add_calvorin_benchmark(<name> [PROGRAM_FOLDER] [DEPENDS <targets>...])
# bench_<name> from bench/<name>.cpp, linked with Google Benchmark (and its main) and the
# targets DEPENDS names. With PROGRAM_FOLDER the benchmark reads the build's program folder,
# named by CALVORIN_BENCH_PROGRAM_DIR, and is built after every file that folder holds.
function(add_calvorin_benchmark name)
  cmake_parse_arguments(ARG "PROGRAM_FOLDER" "" "DEPENDS" ${ARGN})
  add_executable(bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark benchmark::benchmark_main ${ARG_DEPENDS})
  if(ARG_PROGRAM_FOLDER)
    target_compile_definitions(bench_${name} PRIVATE CALVORIN_BENCH_PROGRAM_DIR="${CALVORIN_PROGRAM_DIR}")
    add_dependencies(bench_${name} program_folder)
  endif()
  calvorin_floor_program(bench_${name} ${name}.cpp)
endfunction()

# ---------------------------------------------------------------- floors of tests and benchmarks
# The test layout.floors checks the includes of the test programs and benchmarks as well as
# those of the libraries (cmake/CheckLayers.cmake): a program includes what the libraries
# it links may include, a test program also its library's floor and below.

# calvorin_floor_program(<target> [<files>...]): the includes of <target>, a test program,
# benchmark, measuring program or test-kit part, are checked. Its files are given relative
# to the calling folder; without them, every source directly in that folder is its own.
function(calvorin_floor_program target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(files "")
  foreach(file IN LISTS ARGN)
    list(APPEND files ${folder}/${file})
  endforeach()
  if(NOT files)
    set(files ${folder}/)
  endif()
  list(JOIN files "," files)
  set_property(GLOBAL APPEND PROPERTY CALVORIN_FLOOR_PROGRAMS "${target}|${files}")
endfunction()

# calvorin_targets_below(<folder> <out-var>): the targets made in <folder> and its sub-folders.
function(calvorin_targets_below folder result)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    calvorin_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# The headers of a helper library (a test-kit part, a generator's sources): those it lists,
# and the header beside each source it lists.
function(calvorin_headers_of target result)
  get_target_property(folder ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(headers "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(h|cpp)$" AND NOT source MATCHES "[$<>]")
      string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
      get_filename_component(header "${header}" ABSOLUTE BASE_DIR ${folder})
      file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR} ${header})
      list(APPEND headers ${header})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(${result} ${headers} PARENT_SCOPE)
endfunction()

# calvorin_write_floor_programs(<file>): writes for the floors check the helper libraries of
# tests/ and tools/ with their headers, and every program calvorin_floor_program named with
# its files, the libraries of src/ and the helper libraries it links (directly or not).
function(calvorin_write_floor_programs file)
  calvorin_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(text "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    if(type MATCHES "_LIBRARY$" AND folder MATCHES "^(tests|tools)(/|$)")
      calvorin_headers_of(${target} headers)
      list(JOIN headers "," headers)
      string(APPEND text "helper|${target}|${headers}\n")
    endif()
  endforeach()
  get_property(programs GLOBAL PROPERTY CALVORIN_FLOOR_PROGRAMS)
  foreach(program IN LISTS programs)
    string(REPLACE "|" ";" program "${program}")
    list(GET program 0 target)
    list(GET program 1 files)
    calvorin_link_closure(${target} closure)
    set(libraries "")
    set(helpers "")
    foreach(linked IN LISTS closure)
      get_target_property(imported ${linked} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(folder ${linked} SOURCE_DIR)
      file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
      get_target_property(type ${linked} TYPE)
      if(NOT type MATCHES "_LIBRARY$")
        continue()
      endif()
      if(folder MATCHES "^src/(.+)$")
        list(APPEND libraries ${CMAKE_MATCH_1})
      elseif(folder MATCHES "^(tests|tools)(/|$)")
        list(APPEND helpers ${linked})
      endif()
    endforeach()
    list(JOIN libraries "," libraries)
    list(JOIN helpers "," helpers)
    string(APPEND text "program|${target}|${files}|${libraries}|${helpers}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# Export every library and the test kit as the package Calvorin from the build tree:
#   find_package(Calvorin CONFIG) with Calvorin_DIR=<build folder>
function(calvorin_export_package)
  get_property(targets GLOBAL PROPERTY CALVORIN_EXPORTED_TARGETS)
  export(TARGETS ${targets} NAMESPACE Calvorin::
         FILE ${PROJECT_BINARY_DIR}/CalvorinTargets.cmake)
  file(WRITE ${PROJECT_BINARY_DIR}/CalvorinConfig.cmake
"include(CMakeFindDependencyMacro)
find_dependency(Qt6 COMPONENTS Core Gui Widgets PrintSupport Test)
find_dependency(GTest)
set(Calvorin_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(Calvorin_PROGRAM_DIR \"${CALVORIN_PROGRAM_DIR}\")
include(\"\${CMAKE_CURRENT_LIST_DIR}/CalvorinTargets.cmake\")
")
endfunction()

# calvorin_program_folder_part(<target>): a target that writes files into the program
# folder (generated ephemerides, the glyph font); program_folder depends on each.
function(calvorin_program_folder_part target)
  set_property(GLOBAL APPEND PROPERTY CALVORIN_PROGRAM_FOLDER_PARTS ${target})
endfunction()

# The clang++ of the sanitizer builds (the cache variable CALVORIN_CLANGXX) and, in `out`,
# its runtime library libclang_rt.<runtime>*.a; `out` is empty where either is missing.
function(calvorin_clang_runtime runtime out)
  find_program(CALVORIN_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
  set(found "")
  if(CALVORIN_CLANGXX)
    execute_process(COMMAND ${CALVORIN_CLANGXX} -print-runtime-dir
                    OUTPUT_VARIABLE runtime_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(GLOB found "${runtime_dir}/libclang_rt.${runtime}*.a")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Target `name`: this source tree configured with CALVORIN_CLANGXX in `binary_dir` with the
# further cache arguments after `target`, and `target` built there, at every build (the top
# CMakeLists.txt starts it once everything else is built).
function(calvorin_clang_build name binary_dir target)
  include(ExternalProject)
  ExternalProject_Add(${name}
      SOURCE_DIR ${PROJECT_SOURCE_DIR}
      BINARY_DIR ${binary_dir}
      CMAKE_ARGS -DCMAKE_CXX_COMPILER=${CALVORIN_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ARGN}
      BUILD_COMMAND ${CMAKE_COMMAND} --build ${binary_dir} --target ${target}
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON
      EXCLUDE_FROM_ALL OFF)
endfunction()
