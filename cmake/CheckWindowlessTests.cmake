# cmake -DREPORT=<file> -P CheckWindowlessTests.cmake
# The test programs that open no window link no Qt Widgets: REPORT, written when the build
# is configured (calvorin_check_windowless_tests), names each one that does. Fails when it
# names any.
file(READ "${REPORT}" text)
if(NOT text STREQUAL "")
  message(FATAL_ERROR "Test programs without windows that link Qt Widgets:\n${text}")
endif()
