# Tests of the rtfreader part of lattica_richtext.
