#pragma once

#include <QStringList>

struct DocumentPage;

/** The page values the page dialog edits, in twips, and the paper chosen last. */
struct PageSetupRecord
{
    qint32 leftMargin = 0;
    qint32 topMargin = 0;
    qint32 rightMargin = 0;
    qint32 bottomMargin = 0;
    qint32 pageHeight = 0;
    qint32 pageWidth = 0;
    /** The position in the paper list when the dialog closed (PaperSizes, UserDefinedPaper). */
    qint16 paperSize = 0;

    bool operator==(const PageSetupRecord &) const = default;
};

/** A paper of the page dialog's list, in twips. */
struct PaperSize
{
    QString name;
    qint32 width = 0;
    qint32 height = 0;
};

/** The papers of the list in list order: "A4", "A5", "B5", "Letter", "Legal". */
const QList<PaperSize> &PaperSizes();

/** The list position of "User Defined", the entry after the papers, which stands for any size. */
inline constexpr int UserDefinedPaper = 5;

/** The entries of the paper list: the papers' names and "User Defined". */
QStringList PaperSizeEntries();

/**
 * The list position of the first paper whose width and height are both
 * within 4 twips of @p width and @p height; UserDefinedPaper when none is.
 */
int DetectPaperSize(qint32 width, qint32 height);

/**
 * Whether the dialog may store these values: every margin above 0 and
 * within its side's length, 0 < width with twice the width below 32767,
 * 0 < height <= 32767, and at least an inch of text left between the
 * margins both across and down the page.
 */
bool PageValuesValid(const PageSetupRecord &record);

/** The record of @p page's six values; paperSize is the size detected from them. */
PageSetupRecord RecordFromPage(const DocumentPage &page);

/** The page of @p record's six values. */
DocumentPage PageFromRecord(const PageSetupRecord &record);
