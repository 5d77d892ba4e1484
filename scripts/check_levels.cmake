# Checks that every include keeps the levels of the code:
#   core/   includes core/ only;
#   ui/     includes core/ and ui/;
#   data/   (the archive builder) includes core/ and data/;
#   a subsystem folder (entry/, reading/, family/, media/, analysis/, reference/) includes core/,
#   ui/ and itself, never another subsystem or app/;
#   app/    may include everything.
# An include is resolved to a project file by its path (with a folder) or, bare, by the including
# file's folder; includes of files outside the project are not checked.
# Run from anywhere: cmake -DSOURCE_DIR=<project root> -P scripts/check_levels.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(subsystems entry reading family media analysis reference)
set(allowed_core core)
set(allowed_ui core ui)
set(allowed_data core data)

set(broken "")
set(checked 0)
foreach(level core ui data ${subsystems})
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${level}/*.h" "${SOURCE_DIR}/${level}/*.cpp")
  if(DEFINED allowed_${level})
    set(allowed ${allowed_${level}})
  else()
    set(allowed core ui ${level})
  endif()
  foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*$" "\\1" included "${line}")
      if(included MATCHES "/")
        set(target "${included}")
      else()
        set(target "${folder}/${included}")
      endif()
      if(NOT EXISTS "${SOURCE_DIR}/${target}")
        continue()
      endif()
      math(EXPR checked "${checked} + 1")
      string(REGEX MATCH "^[^/]+" target_level "${target}")
      if(NOT target_level IN_LIST allowed)
        list(APPEND broken "${file} includes ${target}")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH broken count)
foreach(item IN LISTS broken)
  message("level crossed: ${item}")
endforeach()
message("levels: ${count} of ${checked} project includes cross a level")
if(count GREATER 0)
  message(FATAL_ERROR "includes cross the levels of the code (see docs/ARCHITECTURE.md)")
endif()
