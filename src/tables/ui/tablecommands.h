#pragma once

#include "tablestore.h"

/**
 * The program-wide table commands: opening, reading, saving and starting
 * tables. They act through the table store and the table windows of the
 * installed TableWindowHost.
 */
namespace TableCommands {

/**
 * Opens tables: with @p withChoice the user chooses the files, otherwise
 * they are the file choice's ChosenFiles. With @p newSlots every file gets a
 * slot of its own; without it the first file goes into slot 1.
 */
void OpenTables(bool newSlots, bool withChoice);

/** Reads the file TablePath(idx) into slot @p idx and prepares its window. */
void ReadTableFile(TableIndex idx);

/** Writes table @p idx to its path in its save form; true when written. */
bool SaveTable(TableIndex idx);

/** Asks for a new path and saves table @p idx under it; true when saved. */
bool SaveTableAs(TableIndex idx);

/** "Save As": the saving options, then SaveTableAs when the user accepted. */
bool SaveTableAsWithOptions(TableIndex idx);

/** Starts a new empty table in a new window, through the table parameters dialog. */
void NewTable();

} // namespace TableCommands
