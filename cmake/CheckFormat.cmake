# cmake -DSOURCE=<project root> -DCLANG_FORMAT=<clang-format> -P CheckFormat.cmake
# Every C++ source and header of the project is formatted as .clang-format says. Fails
# naming each file that clang-format would change (run clang-format -i on it).
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*.cpp ${SOURCE}/*.h)
# Build trees and hidden folders hold generated code, not ours.
list(FILTER files EXCLUDE REGEX "(^|/)(build[^/]*|\\.[^/]*)/")
list(LENGTH files count)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" lines "${report}")
  set(faults "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: .*" "" file "${line}")
    list(APPEND faults ${file})
  endforeach()
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Files that clang-format would change (clang-format -i <file>):\n  ${text}\n${report}")
endif()
message(STATUS "All ${count} C++ files are formatted as .clang-format says.")
