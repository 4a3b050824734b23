# Tests of the wordhtmltext part of lattica_richtext.
