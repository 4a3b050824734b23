# Sources of the rtfreader part of lattica_richtext.
target_sources(lattica_richtext PRIVATE)
