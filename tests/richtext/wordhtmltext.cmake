# Tests of the wordhtmltext part of lattica_richtext.
# The tests build small .docx files in code with QuaZip (global since src/richtext found it).
lattica_add_test(tst_docxreader SOURCES tst_docxreader.cpp LIBS lattica_richtext QuaZip::QuaZip)
lattica_add_test(tst_wordbinary SOURCES tst_wordbinary.cpp LIBS lattica_richtext)
lattica_add_test(tst_htmlreader SOURCES tst_htmlreader.cpp LIBS lattica_richtext)
lattica_add_test(tst_plaintext SOURCES tst_plaintext.cpp LIBS lattica_richtext)
