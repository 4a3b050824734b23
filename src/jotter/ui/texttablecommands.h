#pragma once

class QWidget;
class TextControl;

/**
 * The jotter's table commands, one for each menu item. Each works on the
 * editor @p control and opens its dialogs over @p owner; the jotter's
 * window gives the editor the focus back afterwards. Every change goes
 * through the editor, so the text counts as altered exactly when one was
 * made.
 */

/** "&Insert table": "Create a table" for a new table at the caret. */
void InsertTableCommand(TextControl &control, QWidget *owner);

/** "&Edit table": the editor's own table dialog for the table at the caret. */
void EditTableCommand(TextControl &control, QWidget *owner);

/** "Alter para&meters": "Alter table parameters" for the table at the caret. */
void AlterTableParamsCommand(TextControl &control, QWidget *owner);

/** "Import f&rom delimited text": a delimited text file chosen by the user becomes a table at the caret. */
void ImportDelimitedCommand(TextControl &control, QWidget *owner);

/** "Con&vert to delimited text": the table at the caret as delimited lines. */
void ConvertToDelimitedCommand(TextControl &control, QWidget *owner);
