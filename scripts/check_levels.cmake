# Checks that every include keeps the levels of the code:
#   core/   includes core/ only;
#   ui/     includes core/ and ui/;
#   data/   (the archive builder) includes core/ and data/;
#   a subsystem folder (entry/, reading/, family/, media/, analysis/, reference/, book/) includes core/,
#   ui/ and itself, never another subsystem or app/;
#   app/    may include everything.
# An include is resolved to a project file by its path (with a folder) or, bare, by the including
# file's folder; includes of other project files outside the levels are not checked.
# core/ also stays free of widgets: no core/ file includes a header of Qt Widgets, and the core
# library links no Qt Widgets (read from core/CMakeLists.txt and, when given, from the configured
# target's link libraries).
# Run from anywhere: cmake -DSOURCE_DIR=<project root> -P scripts/check_levels.cmake
# Optional: -DWIDGETS_INCLUDE_DIR=<Qt's QtWidgets header folder> (found under /usr/include when not
# given) and -DCORE_LINKS=<the core library's link libraries, separated by "|">.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(subsystems entry reading family media analysis reference book)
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

# core/ without widgets. The names of Qt Widgets' headers are read from its header folder, so that a
# header added by a later Qt is known too; the folder's own name catches <QtWidgets> and
# <QtWidgets/...>.
if(NOT WIDGETS_INCLUDE_DIR)
  file(GLOB candidates LIST_DIRECTORIES true "/usr/include/*/qt6/QtWidgets" "/usr/include/qt6/QtWidgets")
  list(GET candidates 0 WIDGETS_INCLUDE_DIR)
endif()
set(widget_headers "")
if(WIDGETS_INCLUDE_DIR AND IS_DIRECTORY "${WIDGETS_INCLUDE_DIR}")
  file(GLOB widget_headers RELATIVE "${WIDGETS_INCLUDE_DIR}" "${WIDGETS_INCLUDE_DIR}/*")
endif()
list(LENGTH widget_headers widget_header_count)
if(widget_header_count LESS 100)
  # Without Qt's folder, the headers a core file would most likely reach for.
  list(APPEND widget_headers QWidget QApplication QMessageBox QFileDialog QLabel QDialog QAction
       QMainWindow QLineEdit QPushButton QAbstractItemView qwidget.h qapplication.h qmessagebox.h)
endif()
file(GLOB_RECURSE core_files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/core/*.h" "${SOURCE_DIR}/core/*.cpp")
foreach(file IN LISTS core_files)
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" included "${line}")
    string(REGEX REPLACE "^QtWidgets/" "" name "${included}")
    math(EXPR checked "${checked} + 1")
    if(included MATCHES "^QtWidgets(/|$)" OR name IN_LIST widget_headers)
      list(APPEND broken "${file} includes the widget header <${included}>")
    endif()
  endforeach()
endforeach()
# Outside comments.
file(STRINGS "${SOURCE_DIR}/core/CMakeLists.txt" core_cmake REGEX "^[^#]*Widgets")
if(core_cmake)
  list(APPEND broken "core/CMakeLists.txt links Qt Widgets")
endif()
string(REPLACE "|" ";" core_links "${CORE_LINKS}")
foreach(library IN LISTS core_links)
  if(library MATCHES "Widgets")
    list(APPEND broken "the core library links ${library}")
  endif()
endforeach()

list(LENGTH broken count)
foreach(item IN LISTS broken)
  message("level crossed: ${item}")
endforeach()
message("levels: ${count} of ${checked} checked includes and links cross a level")
if(count GREATER 0)
  message(FATAL_ERROR "includes or links cross the levels of the code (see docs/ARCHITECTURE.md)")
endif()
