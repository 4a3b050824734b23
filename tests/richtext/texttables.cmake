# Tests of the table operations, the page and the line-end rules of lattica_richtext.
lattica_add_test(tst_texttables SOURCES tst_texttables.cpp LIBS lattica_richtext)
lattica_add_test(tst_documentpage SOURCES tst_documentpage.cpp LIBS lattica_richtext)
