# Tests of the cumulative clipboard and the character box.
lattica_add_test(tst_charbox SOURCES tst_charbox.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_cumulativeclipboard SOURCES tst_cumulativeclipboard.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_frmcliptmp SOURCES tst_frmcliptmp.cpp LIBS lattica_jotter_ui)
lattica_add_test(tst_frmasciibox SOURCES tst_frmasciibox.cpp LIBS lattica_jotter_ui)
