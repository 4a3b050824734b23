# Tests of find and replace in the jotter.
lattica_add_test(tst_jotterfind SOURCES tst_jotterfind.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_frmfindform SOURCES tst_frmfindform.cpp LIBS lattica_jotter_ui)
