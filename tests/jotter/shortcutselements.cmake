# Tests of the shortcut window and the symbols and shapes window.
lattica_add_test(tst_shortcutfile SOURCES tst_shortcutfile.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_shortcutwindow SOURCES tst_shortcutwindow.cpp LIBS lattica_jotter_ui lattica_tables_ui)
lattica_add_test(tst_elementlists SOURCES tst_elementlists.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_elementswindow SOURCES tst_elementswindow.cpp LIBS lattica_jotter_ui)
