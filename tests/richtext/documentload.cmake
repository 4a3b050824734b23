# Tests of the documentload part of lattica_richtext.
