# Tests of the jotter window.
lattica_add_test(tst_jotterrules SOURCES tst_jotterrules.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_frmjotter SOURCES tst_frmjotter.cpp LIBS lattica_jotter_ui)
