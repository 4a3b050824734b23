# Tests of the jotter's format dialogs.
lattica_add_test(tst_pageunits SOURCES tst_pageunits.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_formatrules SOURCES tst_formatrules.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_formatdialogs SOURCES tst_formatdialogs.cpp LIBS lattica_jotter_ui)
