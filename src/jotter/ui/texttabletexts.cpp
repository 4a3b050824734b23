#include "texttabletexts.h"

namespace TextTableTexts {

QString CaretInsideTable()
{
    return QStringLiteral("The text cursor is currently inside a table.\r\nMove it outside and try again.");
}

QString NotWithinTable()
{
    return QStringLiteral("Cursor not within a table or more than one cell is selected.");
}

QString NotPositionedInTable()
{
    return QStringLiteral("Text cursor not positioned within a table !");
}

QString DeleteRowsQuestion()
{
    return QStringLiteral("Are you sure you want to delete selected rows from the current table ?");
}

QString ImportQuestion(int lines, int columns)
{
    return QStringLiteral("The input text contains ") + QString::number(lines) + QStringLiteral(" lines with ") +
           QString::number(columns) +
           QStringLiteral(" columns.\r\n\r\nAre you sure you wish to import it into a text table ?\r\n");
}

QString ImportHelp()
{
    return QStringLiteral("Bear in mind when importing that the data from a file must fit well into\r\n"
                          "the cell of the table. If not, the cells remain blank. Choose a smaller font\r\n"
                          "in the text editor to ensure that no word is too long for a cell. Remember\r\n"
                          "that the more columns in a table, the less space there is per cell.\r\n");
}

QString ClipboardNotice()
{
    return QStringLiteral("You can retrieve this record by pressing Ctrl-V or using the \"Paste\" option.");
}

} // namespace TextTableTexts
