# Sources of the wordhtmltext part of lattica_richtext: the .docx reader, the
# old Word reader through wvHtml or antiword, the HTML reader and plain text.
target_sources(lattica_richtext PRIVATE
  docxbodyreader.cpp docxbodyreader.h
  docxnumbering.cpp docxnumbering.h
  docxpackage.cpp docxpackage.h
  docxparagraphproperties.cpp docxparagraphproperties.h
  docxreader.cpp docxreader.h
  docxrelationships.cpp docxrelationships.h
  docxrunproperties.cpp docxrunproperties.h
  docxstyles.cpp docxstyles.h
  docxxml.cpp docxxml.h
  htmlreader.cpp htmlreader.h
  plaintext.cpp plaintext.h
  wordbinary.cpp wordbinary.h)
