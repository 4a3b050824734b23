# Sources of the documentload part of lattica_richtext.
target_sources(lattica_richtext PRIVATE documentload.cpp documentload.h)
