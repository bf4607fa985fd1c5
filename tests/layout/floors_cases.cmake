# cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P floors_cases.cmake
# Runs the floors check on a small tree per case. The floors of every case's src/:
#   floor 1: base        floor 2: low, lowtoo (in this order)        floor 3: high
# and programs/, above them all. Beside src/, the test programs test_low (tests/low/, which
# links low and the test kit's core part) and test_high (tests/high/, which links high and
# the whole kit), and the benchmarks bench_low (bench/low.cpp, linking low, which includes
# the shared bench/Shared.h) and bench_high (bench/high.cpp, linking high). The header
# low/LowInner.h is one low keeps to itself (INTERNAL). Each case adds
# one file with one include (or replaces one) in a tree where every library holds a header,
# and says whether the check must pass, or fail with a message that matches.
cmake_minimum_required(VERSION 3.25)
set(floors "base|low,lowtoo|high")

# case name | file added | header it includes | expected: "pass" or a regular expression
set(cases
    "down a floor|src/high/High.cpp|low/Low.h|pass"
    "down two floors|src/high/High.cpp|base/Base.h|pass"
    "earlier on its own floor|src/lowtoo/LowToo.cpp|low/Low.h|pass"
    "its own library|src/low/Low.cpp|low/Low.h|pass"
    "a header outside the libraries|src/low/Low.cpp|QString|pass"
    "a main above every floor|src/programs/main.cpp|high/High.h|pass"
    "up a floor|src/low/Low.cpp|high/High.h|src/low/Low.cpp includes high/High.h: high is on floor 3, above low on floor 2"
    "up two floors|src/base/Base.cpp|high/High.h|src/base/Base.cpp includes high/High.h: high is on floor 3, above base on floor 1"
    "from a header, up|src/base/Base2.h|low/Low.h|src/base/Base2.h includes low/Low.h: low is on floor 2, above base on floor 1"
    "later on its own floor|src/low/Low.cpp|lowtoo/LowToo.h|src/low/Low.cpp includes lowtoo/LowToo.h: lowtoo is listed after low"
    "a folder on no floor|src/stray/Stray.cpp|base/Base.h|src/stray/Stray.cpp belongs to no library on a floor"
    "a test of its library|tests/low/low_test.cpp|low/Low.h|pass"
    "a test on its library's floor|tests/low/low_test.cpp|lowtoo/LowToo.h|pass"
    "a test using a lower library's test helper|tests/high/high_test.cpp|tests/low/LowFixture.h|pass"
    "a test using the kit part it links|tests/low/low_test.cpp|tests/kit/Core.h|pass"
    "a test including its neighbour in its folder|tests/low/low_test.cpp|LowFixture.h|pass"
    "a test reaching up|tests/low/low_test.cpp|high/High.h|tests/low/low_test.cpp includes high/High.h: high \\(floor 3\\) stands above low \\(floor 2\\) and every library test_low links"
    "a test fixture reaching up|tests/low/LowFixture.h|high/High.h|tests/low/LowFixture.h includes high/High.h: high \\(floor 3\\)"
    "a test using a higher library's test helper|tests/low/low_test.cpp|tests/high/HighFixture.h|tests/low/low_test.cpp includes tests/high/HighFixture.h: high \\(floor 3\\)"
    "a test using a kit part it does not link|tests/low/low_test.cpp|tests/kit/Windows.h|tests/low/low_test.cpp includes tests/kit/Windows.h: a header of kit_windows, which test_low does not link"
    "a test source of no test program|tests/low/more/more_test.cpp|low/Low.h|tests/low/more/more_test.cpp belongs to no test program"
    "a benchmark of a library it links|bench/low.cpp|low/Low.h|pass"
    "a benchmark of a lower library|bench/high.cpp|base/Base.h|pass"
    "a benchmark reaching up|bench/low.cpp|high/High.h|bench/low.cpp includes high/High.h: high \\(floor 3\\) stands above every library bench_low links"
    "a benchmark reaching along its floor|bench/low.cpp|lowtoo/LowToo.h|bench/low.cpp includes lowtoo/LowToo.h: lowtoo \\(floor 2\\) stands above every library bench_low links"
    "a shared bench header reaching up|bench/Shared.h|high/High.h|bench/Shared.h \\(included by bench/low.cpp in bench_low\\) includes high/High.h"
    "a header-only helper reaching up|bench/Shared.h|tools/gen/Gen.h|tools/gen/Gen.h \\(included by bench/low.cpp in bench_low\\) includes high/High.h"
    "a benchmark nobody declared|bench/stray.cpp|base/Base.h|bench/stray.cpp belongs to no benchmark"
    "a kept header in its library's source|src/low/Low.cpp|low/LowInner.h|pass"
    "a kept header beside its library's source|src/low/Low.cpp|LowInner.h|pass"
    "a kept header in its library's header|src/low/Low2.h|low/LowInner.h|src/low/Low2.h includes low/LowInner.h: a header low keeps to itself"
    "a kept header in a library above|src/high/High.cpp|low/LowInner.h|src/high/High.cpp includes low/LowInner.h: a header low keeps to itself"
    "a kept header in its library's test|tests/low/low_test.cpp|low/LowInner.h|tests/low/low_test.cpp includes low/LowInner.h: a header low keeps to itself"
    "a kept header in a benchmark|bench/low.cpp|low/LowInner.h|bench/low.cpp includes low/LowInner.h: a header low keeps to itself"
    "a kept header in a tool|tools/gen/Gen2.h|low/LowInner.h|tools/gen/Gen2.h includes low/LowInner.h: a header low keeps to itself")

# What the build would write for the tree (calvorin_write_floor_programs).
set(programs
    "helper|kit_core|tests/kit/Core.h"
    "helper|kit_windows|tests/kit/Windows.h"
    "program|test_low|tests/low/|low,base|kit_core"
    "program|test_high|tests/high/|high,lowtoo,low,base|kit_windows,kit_core"
    "program|bench_low|bench/low.cpp|low,base|"
    "program|bench_high|bench/high.cpp|high,lowtoo,low,base|")
list(JOIN programs "\n" programs)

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
  file(WRITE ${tree}/src/base/Base.h "#pragma once\n")
  file(WRITE ${tree}/src/low/Low.h "#pragma once\n#include \"base/Base.h\"\n")
  file(WRITE ${tree}/src/low/LowInner.h "#pragma once\n#include \"low/Low.h\"\n")
  file(WRITE ${tree}/src/lowtoo/LowToo.h "#pragma once\n#include \"low/Low.h\"\n")
  file(WRITE ${tree}/src/high/High.h "#pragma once\n#include \"lowtoo/LowToo.h\"\n")
  file(WRITE ${tree}/tests/kit/Core.h "#pragma once\n")
  file(WRITE ${tree}/tests/kit/Windows.h "#pragma once\n#include \"high/High.h\"\n")
  file(WRITE ${tree}/tests/low/LowFixture.h "#pragma once\n#include \"low/Low.h\"\n")
  file(WRITE ${tree}/tests/low/low_test.cpp "#include \"LowFixture.h\"\n")
  file(WRITE ${tree}/tests/high/HighFixture.h "#pragma once\n#include \"high/High.h\"\n")
  file(WRITE ${tree}/tests/high/high_test.cpp "#include \"HighFixture.h\"\n#include \"tests/kit/Windows.h\"\n")
  file(WRITE ${tree}/tools/gen/Gen.h "#pragma once\n#include \"high/High.h\"\n")
  file(WRITE ${tree}/bench/Shared.h "#pragma once\n#include \"base/Base.h\"\n")
  file(WRITE ${tree}/bench/low.cpp "#include \"bench/Shared.h\"\n")
  file(WRITE ${tree}/bench/high.cpp "#include \"bench/Shared.h\"\n#include \"high/High.h\"\n")
  file(WRITE ${tree}/floor_programs.txt "${programs}\n")
  file(WRITE ${tree}/${file} "// ${name}\n#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DFLOORS=${floors} -DINTERNAL=low/LowInner.h
                          -DPROGRAMS=${tree}/floor_programs.txt -P ${CHECK}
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
