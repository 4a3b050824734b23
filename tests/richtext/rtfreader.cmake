# Tests of the rtfreader part of lattica_richtext.
lattica_add_test(tst_rtfreader SOURCES tst_rtfreader.cpp LIBS lattica_richtext)
lattica_add_test(tst_rtfcorpus SOURCES tst_rtfcorpus.cpp LIBS lattica_richtext)
