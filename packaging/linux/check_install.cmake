# Installs the build into a scratch prefix and checks that a desktop finds what the
# desktop entry names: the program of its Exec line and the icon of its Icon line.
#   cmake -DBUILD=build/release -DPREFIX=/tmp/x -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(entry ${PREFIX}/share/applications/tarvik.desktop)
if(NOT EXISTS ${entry})
  message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
file(STRINGS ${entry} exec REGEX "^Exec=")
file(STRINGS ${entry} icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")

if(NOT EXISTS ${PREFIX}/bin/${exec})
  message(FATAL_ERROR "Exec=${exec} but no bin/${exec} is installed")
endif()
# The program loads its network and position transports from beside itself.
if(NOT EXISTS ${PREFIX}/bin/libtarvik_device.so)
  message(FATAL_ERROR "no bin/libtarvik_device.so beside bin/${exec}")
endif()
if(NOT EXISTS ${PREFIX}/share/icons/hicolor/scalable/apps/${icon}.svg)
  message(FATAL_ERROR "Icon=${icon} but no scalable ${icon}.svg is installed")
endif()
file(GLOB pngs ${PREFIX}/share/icons/hicolor/*x*/apps/${icon}.png)
foreach(png ${pngs})
  # A PNG file starts with its eight-byte signature.
  file(READ ${png} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${png} is no PNG")
  endif()
endforeach()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE valid)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects ${entry}")
  endif()
endif()
