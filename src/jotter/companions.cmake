# The ruler, button bar and status bar linked to the editor, and its table and paragraph dialogs.
