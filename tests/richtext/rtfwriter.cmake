# Tests of the rtfwriter part of lattica_richtext.
