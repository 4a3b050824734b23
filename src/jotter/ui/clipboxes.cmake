# The cumulative clipboard and the character box.
target_sources(lattica_jotter_ui PRIVATE
  charboxlogic.cpp charboxlogic.h
  cumulativeclipboard.cpp cumulativeclipboard.h
  frmasciibox.cpp frmasciibox.h
  frmcliptmp.cpp frmcliptmp.h)
