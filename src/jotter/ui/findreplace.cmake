# Find and replace in the jotter.
target_sources(lattica_jotter_ui PRIVATE
  frmfindform.cpp frmfindform.h
  jotterfind.cpp jotterfind.h
  jotterfindrun.cpp jotterfindrun.h)
