#pragma once

class QTextDocument;

/**
 * The page a document is laid out on, in twips: paper size and the four
 * margins. An editor keeps it beside the document, since the editor's own
 * wrapping owns the document's page size while it is shown.
 */
struct DocumentPage
{
    // A4 paper with margins of an inch on every side: what a new text gets.
    int widthTwips = 11906;
    int heightTwips = 16838;
    int leftTwips = 1440;
    int rightTwips = 1440;
    int topTwips = 1440;
    int bottomTwips = 1440;

    /** The width of the text between the side margins, never below an inch. */
    int TextWidthTwips() const;

    bool operator==(const DocumentPage &) const = default;
};

/**
 * The page @p document was read with: its page size and the margins of its
 * root frame, where a reader set them; the defaults of DocumentPage for what
 * it did not.
 */
DocumentPage PageOf(const QTextDocument &document);

/** Whether @p document names a page of its own (a reader found one in its file). */
bool HasOwnPage(const QTextDocument &document);

/**
 * Keeps @p page on @p document's root frame, where the RTF writer takes it
 * from; the document's page size and root margins, which lay out a view,
 * stay as they are.
 */
void ApplyPage(const DocumentPage &page, QTextDocument &document);
