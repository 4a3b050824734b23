# Tests of the rtfwriter part of lattica_richtext.
lattica_add_test(tst_rtfwriter SOURCES tst_rtfwriter.cpp LIBS lattica_richtext)
# Written and read back with the RTF reader.
lattica_add_test(tst_rtfroundtrip SOURCES tst_rtfroundtrip.cpp LIBS lattica_richtext)
