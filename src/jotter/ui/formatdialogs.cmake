# The jotter's format dialogs: page setup, tabs, indent and alignment.
target_sources(lattica_jotter_ui PRIVATE
  formatcommands.cpp formatcommands.h
  frmaligntxt.cpp frmaligntxt.h
  frmindent.cpp frmindent.h
  frmpagedlg.cpp frmpagedlg.h
  frmtabwidth.cpp frmtabwidth.h
  pagesetuprecord.cpp pagesetuprecord.h
  pageunits.cpp pageunits.h
  paragraphchange.cpp paragraphchange.h
  typedtabstops.cpp typedtabstops.h)
