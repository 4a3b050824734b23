# The editor widget.
target_sources(lattica_jotter PRIVATE
  textcontrol.cpp textcontrol.h
  textcontroldialogs.cpp
  layoutreach.cpp layoutreach.h
  zoomdevice.cpp zoomdevice.h)
