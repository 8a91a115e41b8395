# Fails when the program would load Qt's network or positioning libraries at its start:
# when its ELF file names either as NEEDED, or when the libraries it links (the closure of
# tarvik_app's link interface, given as LINKED, "|"-separated) hold either. The device
# module (MODULE) must name both, or the check reads the wrong thing.
#
#   cmake -DREADELF=readelf -DELF=<tarvik> -DMODULE=<libtarvik_device.so> -DLINKED=<a|b> -P ...
cmake_minimum_required(VERSION 3.25)
set(pattern "Qt6(::)?(Network|Positioning)")

function(needed_of file out)
  execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${READELF} -d ${file} failed")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]]*\\]" lines "${dynamic}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Adds "<what>: <entry>" to problems for each entry of the list that names either library.
function(flag_matches entries what)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "${pattern}")
      list(APPEND problems "${what}: ${entry}")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

set(problems "")
needed_of(${ELF} program)
if(NOT program)
  message(FATAL_ERROR "${ELF} names no NEEDED library")
endif()
flag_matches("${program}" "${ELF}")

string(REPLACE "|" ";" linked "${LINKED}")
if(NOT linked)
  message(FATAL_ERROR "no link interface given")
endif()
flag_matches("${linked}" "tarvik_app links")

needed_of(${MODULE} module)
foreach(name Network Positioning)
  if(NOT module MATCHES "libQt6${name}")
    list(APPEND problems "${MODULE} does not name libQt6${name}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Loaded at every start:\n  ${text}")
endif()
message(STATUS "${ELF} loads neither Qt Network nor Qt Positioning at its start")
