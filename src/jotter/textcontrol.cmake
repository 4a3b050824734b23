# The editor widget.
target_sources(lattica_jotter PRIVATE
  textcontrol.cpp textcontrol.h
  zoomdevice.cpp zoomdevice.h)
