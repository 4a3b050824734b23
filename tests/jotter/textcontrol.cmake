# Tests of the editor widget.
lattica_add_test(tst_textcontrol SOURCES tst_textcontrol.cpp LIBS lattica_jotter)
