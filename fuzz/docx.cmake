# The fuzz target of the .docx reader.
