# The jotter window, its files, views and small dialogs.
target_sources(lattica_jotter_ui PRIVATE
  frmdatetype.cpp frmdatetype.h
  frmjotter.cpp frmjotter.h
  frmjotterinfo.cpp frmjotterinfo.h
  jotterdatetime.cpp jotterdatetime.h
  jotteredit.cpp
  jotterfiles.cpp
  jotterformat.cpp
  jottermenus.cpp
  jotterrules.cpp jotterrules.h
  ${CMAKE_CURRENT_SOURCE_DIR}/../../../resources/icons/jotter/jotter.qrc)
