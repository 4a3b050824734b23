# Sources of the rtfwriter part of lattica_richtext.
target_sources(lattica_richtext PRIVATE)
