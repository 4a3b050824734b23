# Sources of the wordhtmltext part of lattica_richtext.
target_sources(lattica_richtext PRIVATE)
