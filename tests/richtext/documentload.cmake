# Tests of the documentload part of lattica_richtext.
lattica_add_test(tst_documentload SOURCES tst_documentload.cpp LIBS lattica_richtext)
lattica_add_test(tst_documentconvert SOURCES tst_documentconvert.cpp LIBS suite_common)
add_dependencies(tst_documentconvert lattica-convert)
