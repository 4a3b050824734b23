#pragma once

#include "csvform.h"
#include "tablestore.h"

#include <optional>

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

/**
 * Reads the file TablePath(idx) into slot @p idx and prepares its window. A
 * delimited text is read once the user confirmed it; a CSV or TSV file in
 * the form chosen in the import dialog, with a warning when a quote never
 * closes or columns past the 64th were left out.
 */
void ReadTableFile(TableIndex idx);

/**
 * Writes table @p idx to its path in its save form; true when written. A
 * table that has never been written runs SaveTableAs instead. A delimited
 * save whose cells a delimited text cannot hold asks first (Yes writes line
 * breaks as spaces and a free delimiter, No saves as a table file, Cancel
 * saves nothing). A CSV table is written back in its own form, except one
 * read with columns left out, which runs SaveTableAs so that its file keeps them.
 */
bool SaveTable(TableIndex idx);

/** Asks for a new path (proposing the table's own, fitted to its form) and saves table @p idx there. */
bool SaveTableAs(TableIndex idx);

/**
 * Asks for a path, proposing @p proposedPath, and saves table @p idx there in
 * @p form (a CSV save in @p csvForm, else in the table's own CSV form). The
 * table's path, caption, form, delimiter and CSV form change only once the
 * file is written; true when it was.
 */
bool SaveTableAs(TableIndex idx, TableSaveForm form, const QString &proposedPath,
                 const std::optional<CsvForm> &csvForm = std::nullopt);

/** "Save As": the saving options, then SaveTableAs in the chosen form when the user accepted. */
bool SaveTableAsWithOptions(TableIndex idx);

/**
 * The name a save in @p form proposes for a table at @p path: a table file
 * ends in ".tbx"; a delimited text keeps ".dtx" or ".txt", else gets ".dtx";
 * a CSV save (in @p csvForm) keeps ".csv", or ".tsv" and ".tab" when tab
 * separated, else gets ".csv" or ".tsv". Another extension of ours is
 * replaced; any other name gets one added.
 */
QString ProposedSaveName(const QString &path, TableSaveForm form, const CsvForm &csvForm = CsvForm());

/** Starts a new empty table in a new window, through the table parameters dialog. */
void NewTable();

} // namespace TableCommands
