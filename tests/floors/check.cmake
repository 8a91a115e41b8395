# The include check over a small tree that breaks the floors: it fails, and names exactly
# the upward include, the screen that includes another screen and the folder with no row.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes:\n${out}")
endif()
set(expected
  "platform/Upward.cpp: includes \"core/Screen.h\": platform/ may not include core/"
  "states/Menu.cpp: includes \"states/Other.h\": states/ may include only its own header of states/"
  "stray/Loose.h: its folder stray/ has no row in the folder table")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing: ${line}\nin:\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "[^\n]*: (includes|its folder)[^\n]*" reported "${out}")
list(LENGTH reported count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected 3 faults, got ${count}:\n${out}")
endif()
