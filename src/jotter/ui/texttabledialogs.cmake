# The jotter's text tables: creating, altering, importing delimited text and converting to it.
target_sources(lattica_jotter_ui PRIVATE
  delimitedimport.cpp delimitedimport.h
  delimitedlines.cpp delimitedlines.h
  delimitedtable.cpp delimitedtable.h
  frmdelimdb.cpp frmdelimdb.h
  frmimportdelimdb.cpp frmimportdelimdb.h
  frmtabledlg.cpp frmtabledlg.h
  frmtableposition.cpp frmtableposition.h
  texttablebuild.cpp texttablebuild.h
  texttablecolourlabel.cpp texttablecolourlabel.h
  texttablecolours.cpp texttablecolours.h
  texttablecommands.cpp texttablecommands.h
  texttablenumberbox.cpp texttablenumberbox.h
  texttableparams.cpp texttableparams.h
  texttabletexts.cpp texttabletexts.h
  texttablevalues.cpp texttablevalues.h)
