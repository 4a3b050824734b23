#include "docxreader.h"

#include "docxbodyreader.h"
#include "docxnumbering.h"
#include "docxpackage.h"
#include "docxrelationships.h"
#include "docxstyles.h"
#include "tabledepth.h"

#include <QFile>
#include <QFont>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

// The main text of a document never comes near this; a bigger one is refused, not read in part.
constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;
// Styles, numbering, theme and relationships are small parts.
constexpr qint64 kMaxPartBytes = 16 * 1024 * 1024;

DocumentReadResult Failure(const QString &error)
{
    DocumentReadResult result;
    result.error = error;
    return result;
}

/** Reads a side part; a missing, damaged or oversized one is left out (and counted when it
 * matters). */
QByteArray ReadPart(DocxPackage &package, const QString &name, DocumentReadResult &result)
{
    QByteArray bytes;
    const DocxPackage::EntryStatus status = package.Read(name, kMaxPartBytes, bytes);
    if (status == DocxPackage::EntryStatus::TooBig || status == DocxPackage::EntryStatus::Damaged)
        result.dropped |= DroppedContent::Other;
    return bytes;
}

} // namespace

DocumentReadResult ReadDocx(QIODevice &zip, QTextDocument &document)
{
    document.clear();
    DocxPackage package(zip);
    if (!package.IsOpen())
        return Failure(QStringLiteral(
            "This is not a Word document: the file is no zip archive or it is damaged."));

    DocumentReadResult result;
    QByteArray body;
    switch (package.Read(QStringLiteral("word/document.xml"), kMaxDocumentBytes, body)) {
    case DocxPackage::EntryStatus::Ok:
        break;
    case DocxPackage::EntryStatus::Missing:
        return Failure(
            QStringLiteral("This is not a Word document: it holds no word/document.xml."));
    case DocxPackage::EntryStatus::TooBig:
        return Failure(
            QStringLiteral("This Word document is too big to open: its text is over %1 MB.")
                .arg(kMaxDocumentBytes / (1024 * 1024)));
    case DocxPackage::EntryStatus::Damaged:
        return Failure(
            QStringLiteral("This Word document is damaged: its text cannot be unpacked."));
    }

    DocxStyles styles;
    styles.ReadTheme(ReadPart(package, QStringLiteral("word/theme/theme1.xml"), result));
    styles.Read(ReadPart(package, QStringLiteral("word/styles.xml"), result));
    DocxNumbering numbering;
    numbering.Read(ReadPart(package, QStringLiteral("word/numbering.xml"), result));
    DocxRelationships relationships;
    relationships.Read(ReadPart(package, QStringLiteral("word/_rels/document.xml.rels"), result));
    if (relationships.HasType(QLatin1StringView("header")))
        result.dropped |= DroppedContent::Headers;
    if (relationships.HasType(QLatin1StringView("footer")))
        result.dropped |= DroppedContent::Footers;
    if (relationships.HasType(QLatin1StringView("comments")))
        result.dropped |= DroppedContent::Comments;

    // The document's default font is the file's: empty paragraphs and new text take it.
    QTextCharFormat defaults;
    styles.DefaultRun().ApplyTo(defaults, styles.MinorFont(), styles.MajorFont());
    QFont font = document.defaultFont();
    if (defaults.hasProperty(QTextFormat::FontFamilies))
        font.setFamilies(defaults.fontFamilies().toStringList());
    if (defaults.hasProperty(QTextFormat::FontPointSize))
        font.setPointSizeF(defaults.fontPointSize());
    document.setDefaultFont(font);

    DocxBodyReader reader(document, package, styles, numbering, relationships);
    QString error;
    if (!reader.Read(body, error)) {
        document.clear();
        return Failure(
            QStringLiteral("This Word document is damaged: its text is no valid XML (%1).")
                .arg(error));
    }
    result.dropped |= reader.Dropped();
    if (FlattenDeepTables(document))
        result.dropped |= DroppedContent::Other;
    result.encoding = TextEncoding::Utf8;
    result.ok = true;
    return result;
}

DocumentReadResult ReadDocx(const QString &path, QTextDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        document.clear();
        return Failure(file.errorString());
    }
    return ReadDocx(file, document);
}
