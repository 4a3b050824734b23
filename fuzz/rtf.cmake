# The fuzz target of the RTF reader.
