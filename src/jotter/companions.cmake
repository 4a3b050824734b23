# The ruler, button bar and status bar linked to the editor, and its table and paragraph dialogs.
target_sources(lattica_jotter PRIVATE
  paragraphdialog.cpp paragraphdialog.h
  paragraphedits.cpp paragraphedits.h
  rulergeometry.cpp rulergeometry.h
  tableedits.cpp tableedits.h
  tablepropertiesdialog.cpp tablepropertiesdialog.h
  textbuttonbar.cpp textbuttonbar.h
  textruler.cpp textruler.h
  textstatusbar.cpp textstatusbar.h)
