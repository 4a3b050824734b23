# Sources of the rtfreader part of lattica_richtext.
target_sources(lattica_richtext PRIVATE
  rtfcodepage.cpp rtfcodepage.h
  rtfcontrolword.cpp rtfcontrolword.h
  rtfformatfactory.cpp rtfformatfactory.h
  rtfparagraph.cpp rtfparagraph.h
  rtfparser.cpp rtfparser.h
  rtfreader.cpp rtfreader.h
  rtfreaderstate.h
  rtftabledefinition.h
  rtftablebuilder.cpp rtftablebuilder.h
  rtftokenizer.cpp rtftokenizer.h)
