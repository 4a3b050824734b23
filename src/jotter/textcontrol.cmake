# The editor widget.
target_sources(lattica_jotter PRIVATE
  textcontrol.cpp textcontrol.h
  textcontroldialogs.cpp
  zoomdevice.cpp zoomdevice.h)
