# cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P floors_cases.cmake
# Runs the floors check on a small tree per case. The floors of every case:
#   floor 1: base        floor 2: low, lowtoo (in this order)        floor 3: high
# and programs/, above them all. Each case adds one file with one include to a tree where
# every library holds a header, and says whether the check must pass, or fail with a
# message that matches.
cmake_minimum_required(VERSION 3.25)
set(floors "base|low,lowtoo|high")

# case name | file added | header it includes | expected: "pass" or a regular expression
set(cases
    "down a floor|high/High.cpp|low/Low.h|pass"
    "down two floors|high/High.cpp|base/Base.h|pass"
    "earlier on its own floor|lowtoo/LowToo.cpp|low/Low.h|pass"
    "its own library|low/Low.cpp|low/Low.h|pass"
    "a header outside the libraries|low/Low.cpp|QString|pass"
    "a main above every floor|programs/main.cpp|high/High.h|pass"
    "up a floor|low/Low.cpp|high/High.h|low/Low.cpp includes high/High.h: high is on floor 3, above low on floor 2"
    "up two floors|base/Base.cpp|high/High.h|base/Base.cpp includes high/High.h: high is on floor 3, above base on floor 1"
    "from a header, up|base/Base2.h|low/Low.h|base/Base2.h includes low/Low.h: low is on floor 2, above base on floor 1"
    "later on its own floor|low/Low.cpp|lowtoo/LowToo.h|low/Low.cpp includes lowtoo/LowToo.h: lowtoo is listed after low"
    "a folder on no floor|stray/Stray.cpp|base/Base.h|stray/Stray.cpp belongs to no library on a floor")

set(failures "")
set(number 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 file)
  list(GET case 2 header)
  list(GET case 3 expected)
  math(EXPR number "${number} + 1")
  set(tree ${WORK}/case${number})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/base/Base.h "#pragma once\n")
  file(WRITE ${tree}/low/Low.h "#pragma once\n#include \"base/Base.h\"\n")
  file(WRITE ${tree}/lowtoo/LowToo.h "#pragma once\n#include \"low/Low.h\"\n")
  file(WRITE ${tree}/high/High.h "#pragma once\n#include \"lowtoo/LowToo.h\"\n")
  file(WRITE ${tree}/${file} "// ${name}\n#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -DFLOORS=${floors} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "\n *" " " output "${output}")
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: failed, where it must pass: ${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${name}: passed, where it must fail")
  elseif(NOT output MATCHES "${expected}")
    list(APPEND failures "${name}: failed without \"${expected}\": ${output}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The floors check went wrong:\n  ${text}")
endif()
list(LENGTH cases count)
message(STATUS "The floors check passed and failed as it must in all ${count} cases.")
