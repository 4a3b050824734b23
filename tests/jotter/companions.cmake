# Tests of the ruler, button bar, status bar and the editor dialogs.
lattica_add_test(tst_rulergeometry SOURCES tst_rulergeometry.cpp LIBS lattica_jotter)
lattica_add_test(tst_tableedits SOURCES tst_tableedits.cpp LIBS lattica_jotter)
lattica_add_test(tst_companions SOURCES tst_companions.cpp LIBS lattica_jotter)
lattica_add_test(tst_tablepropertiesdialog SOURCES tst_tablepropertiesdialog.cpp LIBS lattica_jotter)
lattica_add_test(tst_paragraphdialog SOURCES tst_paragraphdialog.cpp LIBS lattica_jotter)
