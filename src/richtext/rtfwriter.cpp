#include "rtfwriter.h"

#include "rtfdocumentwriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

QByteArray WriteRtf(const QTextDocument &document)
{
    return RtfDocumentWriter(document).Write();
}

QByteArray WriteRtf(const QTextDocumentFragment &fragment)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(fragment);
    return WriteRtf(document);
}

QByteArray WriteRtf(const QTextCursor &selection)
{
    const QTextDocument *source = selection.document();
    if (!source)
        return WriteRtf(QTextDocumentFragment());
    QTextDocument document;
    document.setDefaultFont(source->defaultFont());
    document.setIndentWidth(source->indentWidth());
    QTextCursor(&document).insertFragment(QTextDocumentFragment(selection));

    // Inserting a fragment copies the text, not the pictures it shows: they
    // are taken from the selection's document by name.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            if (document.resource(QTextDocument::ImageResource, name).isNull())
                document.addResource(QTextDocument::ImageResource, name,
                                     source->resource(QTextDocument::ImageResource, name));
        }
    }
    return WriteRtf(document);
}
