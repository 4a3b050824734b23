# Tests of the jotter's text tables: creating, altering, importing and converting to delimited text.
lattica_add_test(tst_texttablebuild SOURCES tst_texttablebuild.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_texttableparams SOURCES tst_texttableparams.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_delimitedimport SOURCES tst_delimitedimport.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_delimitedlines SOURCES tst_delimitedlines.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_texttabledialogs SOURCES tst_texttabledialogs.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_delimiteddialogs SOURCES tst_delimiteddialogs.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_texttablecommands SOURCES tst_texttablecommands.cpp LIBS lattica_jotter_ui)
