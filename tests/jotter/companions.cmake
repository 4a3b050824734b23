# Tests of the ruler, button bar, status bar and the editor dialogs.
