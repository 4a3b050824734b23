# Sources of the rtfwriter part of lattica_richtext.
target_sources(lattica_richtext PRIVATE
  rtfwriter.cpp rtfwriter.h
  rtfdocumentwriter.cpp rtfdocumentwriter.h
  rtftablegeometry.cpp rtftablegeometry.h
  rtfwritepicture.cpp rtfwritepicture.h
  rtfwritestream.cpp rtfwritestream.h
  rtfwritetables.cpp rtfwritetables.h)
