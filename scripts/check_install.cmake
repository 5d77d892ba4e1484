# Checks the install rules: installs a built tree into a fresh temporary prefix and looks for every
# file a package of the program must hold, the program and the archive builder runnable, and the
# desktop entry valid where desktop-file-validate is installed; the installed archive builder makes
# an archive.
# Run from anywhere:
#   cmake -DBUILD_DIR=<build folder> -DBINDIR=bin -DDATADIR=share -DMANDIR=share/man [-DPNG_ICONS=ON]
#         -P scripts/check_install.cmake
# (BINDIR, DATADIR and MANDIR as the build's GNUInstallDirs set them; PNG_ICONS when the build renders
# them).
cmake_minimum_required(VERSION 3.25)

if(NOT BUILD_DIR OR NOT BINDIR OR NOT DATADIR OR NOT MANDIR)
  message(FATAL_ERROR "usage: cmake -DBUILD_DIR=<build folder> -DBINDIR=bin -DDATADIR=share -DMANDIR=share/man -P check_install.cmake")
endif()

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temporary "$ENV{TMPDIR}")
else()
  set(temporary /tmp)
endif()
string(RANDOM LENGTH 12 suffix)
set(prefix "${temporary}/cradix-install-check-${suffix}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected
  "${BINDIR}/cradix"
  "${BINDIR}/cradix-mkdb"
  "${DATADIR}/cradix/cradix.ini"
  "${DATADIR}/cradix/tip.ini"
  "${DATADIR}/applications/cradix.desktop"
  "${DATADIR}/icons/hicolor/scalable/apps/cradix.svg"
  "${DATADIR}/metainfo/org.cradix.cradix.metainfo.xml"
  "${MANDIR}/man1/cradix.1.gz"
  "${MANDIR}/man1/cradix-mkdb.1.gz"
  "${DATADIR}/doc/cradix/copyright"
  "${DATADIR}/doc/cradix/changelog.gz")
if(PNG_ICONS)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected "${DATADIR}/icons/hicolor/${size}x${size}/apps/cradix.png")
  endforeach()
endif()

set(problems "")
foreach(file ${expected})
  if(NOT EXISTS "${prefix}/${file}")
    string(APPEND problems "  missing: ${file}\n")
  endif()
endforeach()
foreach(program cradix cradix-mkdb)
  set(path "${prefix}/${BINDIR}/${program}")
  if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
    file(READ "${path}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
      string(APPEND problems "  not a program: ${BINDIR}/${program}\n")
    endif()
  endif()
endforeach()

# Nothing but those files: no test, no benchmark, no build leftovers.
file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
foreach(file ${installed})
  if(NOT file IN_LIST expected)
    string(APPEND problems "  not expected: ${file}\n")
  endif()
endforeach()

find_program(desktop_file_validate desktop-file-validate)
set(entry "${prefix}/${DATADIR}/applications/cradix.desktop")
if(desktop_file_validate AND EXISTS "${entry}")
  execute_process(COMMAND "${desktop_file_validate}" "${entry}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    string(APPEND problems "  the desktop entry is not valid:\n${output}\n")
  endif()
endif()

# The installed archive builder works on its own, away from the build tree.
set(mkdb "${prefix}/${BINDIR}/cradix-mkdb")
if(EXISTS "${mkdb}")
  set(archive "${prefix}/made by the installed builder/Data/tavlo.mdb")
  execute_process(COMMAND "${mkdb}" "${archive}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT EXISTS "${archive}")
    string(APPEND problems "  the installed cradix-mkdb made no archive:\n${output}\n")
  endif()
endif()

file(REMOVE_RECURSE "${prefix}")
if(problems)
  message(FATAL_ERROR "The install is not complete:\n${problems}")
endif()
list(LENGTH expected count)
message(STATUS "The install holds the ${count} expected files.")
