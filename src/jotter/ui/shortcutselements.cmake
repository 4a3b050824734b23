# The shortcut window of the cell editor and the jotter's symbols and shapes window.
target_sources(lattica_jotter_ui PRIVATE
  shortcutfile.cpp shortcutfile.h
  frmshortcuts.cpp frmshortcuts.h
  elementlists.cpp elementlists.h
  frmelements.cpp frmelements.h)
