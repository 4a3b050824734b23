#pragma once

#include <QString>

/** The texts of the table-file windows and questions, exactly as the user sees them. */
namespace TableMessages {

/** Asked (warning icon; Yes, No) when more than one file was chosen to load. */
inline QString LoadTablesQuestion(qsizetype count)
{
    return QStringLiteral("Load  >   ") + QString::number(count) + QStringLiteral("   <  tables ?");
}

/** The caption of the delimited-text question window. */
inline QString ShowTextCaption() { return QStringLiteral("Currently selected file"); }

/** The delimited-text question: the text, two line breaks and the path. */
inline QString DelimitedTextQuestion(const QString &path)
{
    return QStringLiteral("Are you sure that this file is a dBASE delimited text?\r\n\r\n") + path;
}

/** Captions of the saving-options dialog. */
inline QString SavingOptionsCaption() { return QStringLiteral("Options for file save"); }
inline QString SaveAsTableFileOption() { return QStringLiteral("Save as Marrowind table file"); }
inline QString SaveAsDelimitedOption() { return QStringLiteral("Save as delimited text file (input for database)"); }
inline QString DelimitedOptionNote() { return QStringLiteral("( not suitable if cells have more than one line )"); }

/**
 * Asked before a delimited save that has to change @p cells cells (see
 * CheckDelimitedSave); n in decimal, the same words for one cell.
 */
inline QString DelimitedLossQuestion(qint64 cells)
{
    return QString::number(cells) +
           QStringLiteral(
               " cells hold line breaks or the delimiter, which a delimited text cannot keep."
               " Save as delimited text anyway?");
}

/** Asked (warning icon; Yes, No; No first) before more than one row is deleted at once. */
inline QString DeleteRowsQuestion(qint64 count)
{
    return QStringLiteral("Delete  >   ") + QString::number(count) + QStringLiteral("   <  rows ?");
}

/** The initial caption of a table window, kept when the delimited question is answered No. */
inline QString InitialTableCaption() { return QStringLiteral("Table Editor"); }

/** The path a new table in slot @p idx gets. */
inline QString UntitledPath(int idx) { return QStringLiteral("Untitled_") + QString::number(idx); }

/** The caption of delimited column @p col (0-based). */
inline QString DelimitedColumnCaption(int col) { return QStringLiteral("Column_") + QString::number(col + 1); }

} // namespace TableMessages
