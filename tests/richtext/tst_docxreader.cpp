/*
 * Builds small .docx archives in memory and checks the QTextDocument and the result that ReadDocx
 * makes of them. Most tests pass body XML to Docx, which wraps it and packs it with Zip, and then
 * hand the bytes to Read; afterwards they find their text again by searching the document. Styles,
 * numbering, relationships and pictures travel as extra archive entries. The corpus and the
 * missing-file test call ReadDocx with a path instead. Each test fills a document of its own, so
 * their order does not matter.
 */
#include "corpuswords.h"
#include "docxreader.h"
#include "rtfproperties.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

using Entries = QList<std::pair<QString, QByteArray>>;

// Every root element that uses these prefixes needs them declared, or the XML is not well formed
// for a namespace-aware parser. The leading blank matters, as the text is joined straight onto an
// element name.
const QByteArray kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\"";

/** A zip archive of @p entries, built as a word processor would store them. */
QByteArray Zip(const Entries &entries)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    // A failure gives an empty array, which the reader then reports as no Word document, so the
    // calling test fails at its own check.
    if (!zip.open(QuaZip::mdCreate))
        return {};
    for (const auto &[name, content] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return {};
        // An entry has to be closed before the next one opens, because the archive is written one
        // entry at a time.
        file.write(content);
        file.close();
    }
    // Closing writes the central directory at the end of the archive; bytes returned before this
    // would be no complete zip.
    zip.close();
    return bytes;
}

QByteArray DocumentXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document" +
           kNamespaces + "><w:body>" + body + "</w:body></w:document>";
}

QByteArray Relationships(const QByteArray &relationships)
{
    return "<?xml version=\"1.0\"?><Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           relationships + "</Relationships>";
}

/** A .docx whose body is @p body, with more entries beside it. */
QByteArray Docx(const QByteArray &body, Entries more = {})
{
    // The list came in by value, so putting the body first leaves the caller's entries as they
    // were.
    more.prepend({QStringLiteral("word/document.xml"), DocumentXml(body)});
    return Zip(more);
}

DocumentReadResult Read(const QByteArray &docx, QTextDocument &document)
{
    // QBuffer wants an array it may change, so it gets a local copy, which lives until the read is
    // over.
    QByteArray bytes = docx;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadDocx(buffer, document);
}

QStringList Blocks(const QTextDocument &document)
{
    QStringList blocks;
    // The walk takes in blocks inside table cells too, in document order. A document without text
    // still has one block and gives one empty string.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text());
    return blocks;
}

/** The character format of the first character of @p text in @p document. */
QTextCharFormat FormatOf(const QTextDocument &document, const QString &text)
{
    // The search takes the first match and ignores case, so the text asked for must not turn up
    // earlier in the document. No match gives an empty format.
    const QTextCursor found = document.find(text);
    if (found.isNull())
        return {};
    // A cursor can only be made on a non-const document; this one moves and reads but edits
    // nothing.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // A cursor reports the format of the character before it, so it has to stand one past the
    // start of the match.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The format is named when saving because a buffer has no file name from which it could be
    // inferred.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Only the elements that carry the size and the relationship id are filled in. The id has to match
// a Relationship entry for the picture to be found, and the sizes count 9525 units to a pixel.
QByteArray Drawing(const QByteArray &id, int cx, int cy)
{
    return "<w:r><w:drawing><wp:inline><wp:extent cx=\"" + QByteArray::number(cx) + "\" cy=\"" +
           QByteArray::number(cy) +
           "\"/><a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip r:embed=\"" + id +
           "\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></"
           "w:r>";
}

/** Sets the uncompressed size of every entry of @p zip to @p size, in the local and central headers
 * alike. */
QByteArray WithClaimedSize(QByteArray zip, quint32 size)
{
    // Zip numbers are little-endian, lowest byte first: a size of 10 becomes 0A 00 00 00.
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((size >> (8 * i)) & 0xFF);
    };
    // The uncompressed size stands 22 bytes into a local header. Headers are found by their
    // signature alone, so this relies on packed data not containing the same four bytes.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
        put(at + 22);
    // A central header has two more bytes ahead of the size than a local one, hence 24.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        put(at + 24);
    return zip;
}

} // namespace

/** The .docx reader: runs, paragraphs, tables, pictures, links, what is dropped, damaged files. */
class TestDocxReader : public QObject
{
    Q_OBJECT

private slots:
    void RunFormatting_data()
    {
        QTest::addColumn<QByteArray>("runProperties");
        // The property is a QTextFormat id, so a single test body can check every kind of
        // formatting. Enum values are cast to int, the form in which the format stores them.
        QTest::addColumn<int>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("bold") << QByteArray("<w:b/>") << int(QTextFormat::FontWeight)
                              << QVariant(int(QFont::Bold));
        // The format must hold the normal weight explicitly: a missing property would be an
        // invalid QVariant and fail the comparison.
        QTest::newRow("bold off") << QByteArray("<w:b w:val=\"0\"/>")
                                  << int(QTextFormat::FontWeight) << QVariant(int(QFont::Normal));
        QTest::newRow("italic") << QByteArray("<w:i/>") << int(QTextFormat::FontItalic)
                                << QVariant(true);
        QTest::newRow("underline")
            << QByteArray("<w:u w:val=\"single\"/>") << int(QTextFormat::TextUnderlineStyle)
            << QVariant(int(QTextCharFormat::SingleUnderline));
        // As with bold off, the absence of a line has to be stored as a value and not just left
        // out.
        QTest::newRow("underline none")
            << QByteArray("<w:u w:val=\"none\"/>") << int(QTextFormat::TextUnderlineStyle)
            << QVariant(int(QTextCharFormat::NoUnderline));
        QTest::newRow("strike") << QByteArray("<w:strike/>") << int(QTextFormat::FontStrikeOut)
                                << QVariant(true);
        // An odd count shows that the half is kept: 29 / 2 = 14.5, not 14.
        QTest::newRow("size in half points") << QByteArray("<w:sz w:val=\"29\"/>")
                                             << int(QTextFormat::FontPointSize) << QVariant(14.5);
        // Half of this number is about 50 million points; the reader limits it to 1638.
        QTest::newRow("huge size clamped") << QByteArray("<w:sz w:val=\"99999999\"/>")
                                           << int(QTextFormat::FontPointSize) << QVariant(1638.0);
        QTest::newRow("font") << QByteArray(
                                     "<w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\"/>")
                              << int(QTextFormat::FontFamilies)
                              << QVariant(QStringList{u"Courier New"_qs});
        QTest::newRow("colour") << QByteArray("<w:color w:val=\"FF0000\"/>")
                                << int(QTextFormat::ForegroundBrush)
                                << QVariant(QBrush(QColor(255, 0, 0)));
        QTest::newRow("highlight")
            << QByteArray("<w:highlight w:val=\"yellow\"/>") << int(QTextFormat::BackgroundBrush)
            << QVariant(QBrush(QColor(255, 255, 0)));
        QTest::newRow("superscript") << QByteArray("<w:vertAlign w:val=\"superscript\"/>")
                                     << int(QTextFormat::TextVerticalAlignment)
                                     << QVariant(int(QTextCharFormat::AlignSuperScript));
        // The run names only a style; its boldness is defined in the style sheet that
        // RunFormatting puts into each archive.
        QTest::newRow("from character style")
            << QByteArray("<w:rStyle w:val=\"Strong\"/>") << int(QTextFormat::FontWeight)
            << QVariant(int(QFont::Bold));
    }

    void RunFormatting()
    {
        QFETCH(QByteArray, runProperties);
        QFETCH(int, property);
        QFETCH(QVariant, value);
        // The sheet goes along with every row, but only the row that names Strong refers to it.
        const QByteArray styles =
            "<w:styles" + kNamespaces +
            "><w:style w:type=\"character\" w:styleId=\"Strong\"><w:rPr><w:b/></w:rPr></w:style>"
            "</w:styles>";
        QTextDocument document;
        // The first run has no properties and serves as the control. Its trailing blank is marked
        // as preserved, and the expected text below counts on it.
        const DocumentReadResult result =
            Read(Docx("<w:p><w:r><w:t xml:space=\"preserve\">plain </w:t></w:r><w:r><w:rPr>" +
                          runProperties + "</w:rPr><w:t>marked</w:t></w:r></w:p>",
                      {{u"word/styles.xml"_qs, styles}}),
                 document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(document.toPlainText(), u"plain marked"_qs);
        const QTextCharFormat marked = FormatOf(document, u"marked"_qs);
        // Compared as a QVariant, so numbers, brushes and font lists all pass through the same
        // line.
        QCOMPARE(marked.property(property), value);
        // The run before keeps none of it.
        QVERIFY(FormatOf(document, u"plain"_qs).property(property) != value || !value.toBool());
    }

    void StylesGiveDefaultsAndParagraphRuns()
    {
        // Three things are set up: a default font named only through the theme, a heading that
        // inherits from Normal, and two styles based on each other. Following the last pair
        // without a stop would never end.
        const QByteArray styles =
            "<w:styles" + kNamespaces +
            "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\"/><w:sz "
            "w:val=\"22\"/>"
            "</w:rPr></w:rPrDefault></w:docDefaults>"
            "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:rPr><w:color "
            "w:val=\"0000FF\"/></w:rPr></w:style>"
            "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:basedOn w:val=\"Normal\"/>"
            "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/><w:sz "
            "w:val=\"32\"/></w:rPr></w:style>"
            "<w:style w:type=\"paragraph\" w:styleId=\"Loop1\"><w:basedOn "
            "w:val=\"Loop2\"/></w:style>"
            "<w:style w:type=\"paragraph\" w:styleId=\"Loop2\"><w:basedOn "
            "w:val=\"Loop1\"/></w:style>"
            "</w:styles>";
        // The major font is there as a decoy: minorHAnsi has to lead to the minor one, Calibri.
        const QByteArray theme =
            "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
            "<a:themeElements><a:fontScheme><a:majorFont><a:latin "
            "typeface=\"Cambria\"/></a:majorFont>"
            "<a:minorFont><a:latin typeface=\"Calibri\"/></a:minorFont></a:fontScheme>"
            "</a:themeElements></a:theme>";
        QTextDocument document;
        const DocumentReadResult result = Read(
            Docx(
                "<w:p><w:pPr><w:pStyle "
                "w:val=\"Heading1\"/></w:pPr><w:r><w:t>Title</w:t></w:r></w:p>"
                "<w:p><w:r><w:t>Body</w:t></w:r></w:p>"
                "<w:p><w:pPr><w:pStyle w:val=\"Loop1\"/></w:pPr><w:r><w:t>Looped</w:t></w:r></w:p>",
                {{u"word/styles.xml"_qs, styles}, {u"word/theme/theme1.xml"_qs, theme}}),
            document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(document.defaultFont().family(), u"Calibri"_qs);
        // Sizes are in half points, so 22 gives 11 here and the heading's 32 gives 16 below.
        QCOMPARE(document.defaultFont().pointSizeF(), 11.0);
        const QTextCharFormat title = FormatOf(document, u"Title"_qs);
        QCOMPARE(title.fontWeight(), int(QFont::Bold));
        QCOMPARE(title.fontPointSize(), 16.0);
        // Heading1 sets no colour itself; the blue reaches it through its base style Normal.
        QCOMPARE(title.foreground().color(), QColor(0, 0, 255));
        QCOMPARE(document.begin().blockFormat().alignment(), Qt::AlignHCenter);
        const QTextCharFormat body = FormatOf(document, u"Body"_qs);
        // This paragraph names no style and still turns blue, because Normal is flagged as the
        // default paragraph style.
        QCOMPARE(body.foreground().color(), QColor(0, 0, 255));
        QVERIFY(body.fontWeight() != int(QFont::Bold));
        // The paragraph whose styles form a circle must still be read, with its text in its place.
        QCOMPARE(Blocks(document), (QStringList{u"Title"_qs, u"Body"_qs, u"Looped"_qs}));
    }

    void ParagraphFormatting_data()
    {
        QTest::addColumn<QByteArray>("paragraphProperties");
        QTest::addColumn<int>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("centred") << QByteArray("<w:jc w:val=\"center\"/>")
                                 << int(QTextFormat::BlockAlignment)
                                 << QVariant(int(Qt::AlignHCenter));
        QTest::newRow("right") << QByteArray("<w:jc w:val=\"right\"/>")
                               << int(QTextFormat::BlockAlignment) << QVariant(int(Qt::AlignRight));
        QTest::newRow("justified")
            << QByteArray("<w:jc w:val=\"both\"/>") << int(QTextFormat::BlockAlignment)
            << QVariant(int(Qt::AlignJustify));
        // Twips: 1440 an inch, 15 a pixel.
        QTest::newRow("left indent") << QByteArray("<w:ind w:left=\"1440\"/>")
                                     << int(QTextFormat::BlockLeftMargin) << QVariant(96.0);
        QTest::newRow("right indent") << QByteArray("<w:ind w:right=\"720\"/>")
                                      << int(QTextFormat::BlockRightMargin) << QVariant(48.0);
        // 360 twips / 15 = 24 pixels.
        QTest::newRow("first line") << QByteArray("<w:ind w:firstLine=\"360\"/>")
                                    << int(QTextFormat::TextIndent) << QVariant(24.0);
        // A hanging indent is a negative first-line indent: the paragraph stays 48 pixels in while
        // its first line starts 24 pixels further left.
        QTest::newRow("hanging") << QByteArray("<w:ind w:left=\"720\" w:hanging=\"360\"/>")
                                 << int(QTextFormat::TextIndent) << QVariant(-24.0);
        // 200 / 15 is 13.33, and the expected value is the whole pixel 13. The indents above
        // divide evenly and would not show the rounding.
        QTest::newRow("space after") << QByteArray("<w:spacing w:after=\"200\"/>")
                                     << int(QTextFormat::BlockBottomMargin) << QVariant(13.0);
        QTest::newRow("page break before")
            << QByteArray("<w:pageBreakBefore/>") << int(QTextFormat::PageBreakPolicy)
            << QVariant(int(QTextFormat::PageBreak_AlwaysBefore));
    }

    void ParagraphFormatting()
    {
        QFETCH(QByteArray, paragraphProperties);
        QFETCH(int, property);
        QFETCH(QVariant, value);
        QTextDocument document;
        // Only the second paragraph carries the properties; the first shows whether they leak
        // backwards.
        const DocumentReadResult result =
            Read(Docx("<w:p><w:r><w:t>first</w:t></w:r></w:p><w:p><w:pPr>" + paragraphProperties +
                      "</w:pPr><w:r><w:t>second</w:t></w:r></w:p>"),
                 document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(Blocks(document), (QStringList{u"first"_qs, u"second"_qs}));
        const QTextBlockFormat format = document.findBlockByNumber(1).blockFormat();
        // Converting to double lets enum numbers and pixel sizes share one check, and such small
        // integers convert exactly.
        QCOMPARE(format.property(property).toDouble(), value.toDouble());
        // Asks whether the property is there at all, so even a default value written to the plain
        // paragraph would fail.
        QVERIFY(!document.firstBlock().blockFormat().hasProperty(property));
    }

    void BreaksAndTabs()
    {
        QTextDocument document;
        // Covers a page break in the middle of a paragraph, after c, and one at the very end of a
        // paragraph, after e.
        const DocumentReadResult result =
            Read(Docx("<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:br "
                      "w:type=\"page\"/><w:t>d</w:t></w:r></w:p>"
                      "<w:p><w:r><w:t>e</w:t><w:br "
                      "w:type=\"page\"/></w:r></w:p><w:p><w:r><w:t>f</w:t></w:r></w:p>"),
                 document);
        QVERIFY2(result.ok, qPrintable(result.error));
        const QString line = QString(QChar::LineSeparator);
        // A plain break stays inside its block as a line separator, while a page break splits the
        // block. The break after e adds no empty block, so there are four and not five.
        QCOMPARE(Blocks(document),
                 (QStringList{u"a\tb"_qs + line + u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs}));
        // The block split off by the break holds the break itself, as a policy to start on a new
        // page.
        QCOMPARE(document.findBlockByNumber(1).blockFormat().pageBreakPolicy(),
                 QTextFormat::PageBreak_AlwaysBefore);
        // The break inside this paragraph comes after its text, so it must not push e itself to a
        // new page.
        QCOMPARE(document.findBlockByNumber(2).blockFormat().pageBreakPolicy(),
                 QTextFormat::PageBreak_Auto);
        // The break that ended the paragraph before is carried over to the next one.
        QCOMPARE(document.findBlockByNumber(3).blockFormat().pageBreakPolicy(),
                 QTextFormat::PageBreak_AlwaysBefore);
    }

    void TextCannotSmuggleBlocksOrObjects()
    {
        // Line ends inside w:t are spaces in Word; an object mark would become a picture with no
        // picture.
        QTextDocument document;
        // The character references are decoded by the time the text is filtered, so escaping does
        // not hide them.
        const DocumentReadResult result =
            Read(Docx("<w:p><w:r><w:t>a\nb&#xFFFC;c&#x2029;d</w:t></w:r></w:p>"), document);
        QVERIFY2(result.ok, qPrintable(result.error));
        // The line feed and U+2029 each become a blank, while the object mark U+FFFC vanishes,
        // which joins b and c.
        QCOMPARE(Blocks(document), QStringList{u"a bc d"_qs});
    }

    void TableWithMergedCells()
    {
        // Three grid columns of 1440, 2880 and 1440 twips; row 1 spans the first two
        // columns, the last column's cell runs down over both rows.
        const QByteArray table =
            "<w:tbl><w:tblPr><w:tblBorders><w:top w:val=\"single\" "
            "w:sz=\"8\"/></w:tblBorders></w:tblPr>"
            "<w:tblGrid><w:gridCol w:w=\"1440\"/><w:gridCol w:w=\"2880\"/><w:gridCol "
            "w:w=\"1440\"/></w:tblGrid>"
            "<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/><w:shd "
            "w:fill=\"00FF00\"/></w:tcPr><w:p><w:r><w:t>wide</w:t></w:r></w:p></w:tc>"
            "<w:tc><w:tcPr><w:vMerge "
            "w:val=\"restart\"/></w:tcPr><w:p><w:r><w:t>tall</w:t></w:r></w:p></w:tc></w:tr>"
            "<w:tr><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>y</w:t></"
            "w:r></w:p>"
            "<w:p><w:r><w:t>y2</w:t></w:r></w:p></w:tc>"
            "<w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc></w:tr></w:tbl><w:p><w:r><w:t>after</"
            "w:t></w:r></w:p>";
        QTextDocument document;
        const DocumentReadResult result =
            Read(Docx("<w:p><w:r><w:t>before</w:t></w:r></w:p>" + table), document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QTextCursor cursor(&document);
        // A cursor placed in a cell's text is the way to reach the table, since currentTable
        // answers for the cursor's position.
        cursor.setPosition(document.find(u"wide"_qs).selectionStart());
        QTextTable *found = cursor.currentTable();
        QVERIFY(found);
        QCOMPARE(found->rows(), 2);
        QCOMPARE(found->columns(), 3);
        const QTextTableCell wide = found->cellAt(0, 0);
        QCOMPARE(wide.columnSpan(), 2);
        // The cell marked restart and the empty continuing cell below it become one cell two rows
        // high.
        QCOMPARE(found->cellAt(0, 2).rowSpan(), 2);
        // Asking for the covered position gives back the merged cell, whose own row is 0.
        QCOMPARE(found->cellAt(1, 2).row(), 0);
        QCOMPARE(wide.format().background().color(), QColor(0, 255, 0));
        // The RTF writer finds the row's cell edges as the file had them.
        QCOMPARE(wide.format().property(RtfProperty::CellRightTwips).toInt(), 4320);
        // Right edges are running sums of the grid: 1440 + 2880 = 4320 for the wide cell, and 1440
        // more makes 5760.
        QCOMPARE(found->cellAt(0, 2).format().property(RtfProperty::CellRightTwips).toInt(), 5760);
        // Border widths count eighths of a point: 8 is one point, which is 20 twips. It is set
        // once for the table and must reach the cell.
        QCOMPARE(wide.format().property(RtfProperty::CellBorderTwips).toInt(), 20);
        // Column widths are held in pixels: 2880 / 15 = 192.
        QCOMPARE(found->format().columnWidthConstraints().value(1).rawValue(), 192.0);
        const QTextTableCell y = found->cellAt(1, 1);
        QTextCursor inY = y.firstCursorPosition();
        // Selects the whole content of the cell, so the next check sees both paragraphs and
        // whatever else might have slipped in.
        inY.setPosition(y.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QCOMPARE(inY.selectedText(), u"y"_qs + QChar(QChar::ParagraphSeparator) + u"y2"_qs);
        // The text behind the table must land outside it, and the text ahead of it must stay
        // first.
        QCOMPARE(document.lastBlock().text(), u"after"_qs);
        QCOMPARE(document.firstBlock().text(), u"before"_qs);
    }

    void NestedTableIsFlattened()
    {
        // The inner table has two cells, so a reader that took them for cells of the outer row
        // would add columns.
        const QByteArray inner = "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>in1</w:t></w:r></w:p></w:tc>"
                                 "<w:tc><w:p><w:r><w:t>in2</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
        QTextDocument document;
        const DocumentReadResult result =
            Read(Docx("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>outer</w:t></w:r></w:p>" + inner +
                      "<w:p/></w:tc><w:tc><w:p><w:r><w:t>next</w:t></w:r></w:p></w:tc></w:tr></"
                      "w:tbl><w:p/>"),
                 document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QTextCursor cursor(&document);
        cursor.setPosition(document.find(u"outer"_qs).selectionStart());
        QTextTable *table = cursor.currentTable();
        QVERIFY(table);
        // Two columns and one row are those of the outer table alone.
        QCOMPARE(table->columns(), 2);
        QCOMPARE(table->rows(), 1);
        QTextCursor inner1(&document);
        // The second inner cell is the telling one, as it is the first that could slide into the
        // next column.
        inner1.setPosition(document.find(u"in2"_qs).selectionStart());
        // The same table object is expected, which shows that no table was made inside the cell.
        QCOMPARE(inner1.currentTable(), table);
        // The inner text belongs to the outer cell that held it, ahead of the cell with "next".
        QCOMPARE(table->cellAt(inner1).column(), 0);
    }

    void WideTableKeepsCellsBeyondTheCap()
    {
        QByteArray row;
        // The number in each text tells later which cell ended up where.
        for (int i = 0; i < 70; ++i)
            row += "<w:tc><w:p><w:r><w:t>c" + QByteArray::number(i) + "</w:t></w:r></w:p></w:tc>";
        QTextDocument document;
        const DocumentReadResult result =
            Read(Docx("<w:tbl><w:tr>" + row + "</w:tr></w:tbl><w:p/>"), document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QTextCursor cursor(&document);
        cursor.setPosition(document.find(u"c69"_qs).selectionStart());
        QVERIFY(cursor.currentTable());
        // 70 cells go into a table of at most 64 columns; the surplus must not be lost.
        QCOMPARE(cursor.currentTable()->columns(), 64);
        // The last column, index 63, takes the text of every cell that has no column of its own.
        QCOMPARE(cursor.currentTable()->cellAt(cursor).column(), 63);
        // c64 is the first cell over the limit, c69 the last, so both ends of the surplus are
        // looked for.
        QVERIFY(!document.find(u"c64"_qs).isNull());
    }

    void LongTableGoesOnInAnotherTable()
    {
        // Every row added to a table costs a pass over it; past 1000 rows the rows go on in
        // a table of their own, so that a file of millions of rows reads in linear time.
        QByteArray rows;
        // 2500 rows fill two tables of 1000 and leave 500 for a third.
        for (int i = 0; i < 2500; ++i)
            rows += "<w:tr><w:tc><w:p><w:r><w:t>r" + QByteArray::number(i) +
                    "</w:t></w:r></w:p></w:tc></w:tr>";
        QTextDocument document;
        const DocumentReadResult result = Read(Docx("<w:tbl>" + rows + "</w:tbl><w:p/>"), document);
        QVERIFY2(result.ok, qPrintable(result.error));
        QTextCursor first(&document);
        first.setPosition(document.find(u"r0"_qs).selectionStart());
        QTextCursor last(&document);
        last.setPosition(document.find(u"r2499"_qs).selectionStart());
        QVERIFY(first.currentTable() && last.currentTable());
        QCOMPARE(first.currentTable()->rows(), 1000);
        QCOMPARE(last.currentTable()->rows(), 500);
        // Row numbers start again in each table: 2499 - 2000 = 499.
        QCOMPARE(last.currentTable()->cellAt(last).row(), 499);
    }

    void Pictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("PNG") << Png(8, 6) << true;
        // The length is passed because the zero bytes would otherwise end the string early.
        QTest::newRow("metafile") << QByteArray("\xD7\xCD\xC6\x9A\0\0not really a metafile", 26)
                                  << false;
        // The first 20 bytes still begin with the PNG signature, so the damage only shows when the
        // picture is decoded.
        QTest::newRow("damaged PNG") << Png(8, 6).left(20) << false;
    }

    void Pictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        // The target is relative to the folder of the document part and so means
        // word/media/image1.png. The name is the same for every row, so it says nothing true about
        // the kind of the bytes.
        const QByteArray rels = Relationships(
            "<Relationship Id=\"rId5\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\""
            " Target=\"media/image1.png\"/>");
        QTextDocument document;
        const DocumentReadResult result = Read(
            Docx(
                "<w:p><w:r><w:t>An image:</w:t></w:r>" + Drawing("rId5", 952500, 476250) + "</w:p>",
                {{u"word/_rels/document.xml.rels"_qs, rels}, {u"word/media/image1.png"_qs, bytes}}),
            document);
        // A picture that cannot be used is no reason to fail the whole file.
        QVERIFY2(result.ok, qPrintable(result.error));
        // The flag must be set exactly when the picture is missing, and stay clear when it was
        // kept.
        QCOMPARE(result.dropped.testFlag(DroppedContent::Pictures), !kept);
        const QString text = document.toPlainText();
        // A dropped picture may not leave its placeholder character behind.
        QCOMPARE(text.contains(QChar::ObjectReplacementCharacter), kept);
        if (!kept)
            return;
        QTextCursor cursor(&document);
        // One past the placeholder, because the cursor reports the format of the character before
        // it.
        cursor.setPosition(int(text.indexOf(QChar::ObjectReplacementCharacter)) + 1);
        const QTextImageFormat format = cursor.charFormat().toImageFormat();
        // 9525 units a pixel.
        QCOMPARE(format.width(), 100.0);
        // 476250 / 9525 = 50.
        QCOMPARE(format.height(), 50.0);
        // The format only names the picture; its pixels are stored as a resource of the document
        // under that name.
        const QImage image =
            document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        // The stored image keeps its own 8 by 6 pixels, apart from the 100 by 50 at which it is
        // shown.
        QCOMPARE(image.size(), QSize(8, 6));
    }

    void PictureOutsideTheArchiveIsNotRead()
    {
        // One target climbs out of the archive and one is external. The drawings below add an id
        // that has no relationship at all.
        const QByteArray rels = Relationships(
            "<Relationship Id=\"rId1\" Type=\"x/image\" Target=\"../../../etc/passwd\"/>"
            "<Relationship Id=\"rId2\" Type=\"x/image\" Target=\"http://example.com/a.png\" "
            "TargetMode=\"External\"/>");
        QTextDocument document;
        const DocumentReadResult result =
            Read(Docx("<w:p>" + Drawing("rId1", 0, 0) + Drawing("rId2", 0, 0) +
                          Drawing("rId404", 0, 0) + "</w:p>",
                      {{u"word/_rels/document.xml.rels"_qs, rels}}),
                 document);
        QVERIFY2(result.ok, qPrintable(result.error));
        // All three come to the same end: reported as dropped pictures, with the document still
        // read.
        QVERIFY(result.dropped.testFlag(DroppedContent::Pictures));
        QVERIFY(!document.toPlainText().contains(QChar::ObjectReplacementCharacter));
    }

    void Hyperlinks()
    {
        const QByteArray rels =
            Relationships("<Relationship Id=\"rId9\" Type=\"x/hyperlink\" "
                          "Target=\"https://example.com/\" TargetMode=\"External\"/>");
        QTextDocument document;
        // Three ways to write a link are mixed with plain text: by relationship id, by bookmark
        // name, and as a field whose address stands in its instruction text.
        const DocumentReadResult result = Read(
            Docx("<w:p><w:hyperlink r:id=\"rId9\"><w:r><w:t>site</w:t></w:r></w:hyperlink>"
                 "<w:r><w:t xml:space=\"preserve\"> and </w:t></w:r>"
                 "<w:hyperlink w:anchor=\"here\"><w:r><w:t>inside</w:t></w:r></w:hyperlink>"
                 "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> HYPERLINK "
                 "\"https://field.example/\" </w:instrText></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>field</w:t></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t>plain</w:t></w:r></w:p>",
                 {{u"word/_rels/document.xml.rels"_qs, rels}}),
            document);
        QVERIFY2(result.ok, qPrintable(result.error));
        // The field's instruction is not text of the document; only what stands between separate
        // and end is shown.
        QCOMPARE(document.toPlainText(), u"site and insidefieldplain"_qs);
        QCOMPARE(FormatOf(document, u"site"_qs).anchorHref(), u"https://example.com/"_qs);
        // A bookmark has no relationship; its name becomes a fragment address with a leading #.
        QCOMPARE(FormatOf(document, u"inside"_qs).anchorHref(), u"#here"_qs);
        QCOMPARE(FormatOf(document, u"field"_qs).anchorHref(), u"https://field.example/"_qs);
        // This run directly follows the end of the field, so it shows that the link stops there.
        QVERIFY(!FormatOf(document, u"plain"_qs).isAnchor());
        QVERIFY(!FormatOf(document, u"and"_qs).isAnchor());
    }

    void Lists()
    {
        // A paragraph's number id leads to an abstract list, and its level there gives the style:
        // id 1 leads to decimal and, one level down, to lower letters, while id 2 leads to
        // bullets.
        const QByteArray numbering =
            "<w:numbering" + kNamespaces +
            "><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt "
            "w:val=\"decimal\"/></w:lvl>"
            "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"lowerLetter\"/></w:lvl></w:abstractNum>"
            "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt "
            "w:val=\"bullet\"/></w:lvl></w:abstractNum>"
            "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num><w:num "
            "w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
            "</w:numbering>";
        // Makes one list paragraph. The first literal is wrapped in a QByteArray so that + joins
        // bytes instead of adding pointers.
        const auto item = [](const char *id, const char *level, const char *text) {
            return QByteArray("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"") + level +
                   "\"/><w:numId w:val=\"" + id + "\"/></w:numPr></w:pPr><w:r><w:t>" + text +
                   "</w:t></w:r></w:p>";
        };
        QTextDocument document;
        const DocumentReadResult result =
            Read(Docx(item("1", "0", "one") + item("1", "1", "sub") + item("1", "0", "two") +
                          item("2", "0", "dot") + "<w:p><w:r><w:t>none</w:t></w:r></w:p>",
                      {{u"word/numbering.xml"_qs, numbering}}),
                 document);
        QVERIFY2(result.ok, qPrintable(result.error));
        const QTextBlock one = document.findBlockByNumber(0);
        const QTextBlock sub = document.findBlockByNumber(1);
        const QTextBlock two = document.findBlockByNumber(2);
        const QTextBlock dot = document.findBlockByNumber(3);
        QVERIFY(one.textList());
        // Through numId 1 and abstractNum 0, level 0 is decimal.
        QCOMPARE(one.textList()->format().style(), QTextListFormat::ListDecimal);
        QCOMPARE(sub.textList()->format().style(), QTextListFormat::ListLowerAlpha);
        // The sub item between them must not cut the list in two, or numbering would start again
        // at 1.
        QCOMPARE(two.textList(), one.textList());
        // Item numbers count from 0, so 1 is the second item, and the deeper one is not counted.
        QCOMPARE(two.textList()->itemNumber(two), 1);
        QCOMPARE(dot.textList()->format().style(), QTextListFormat::ListDisc);
        // A paragraph without numbering properties must not be drawn into the list before it.
        QVERIFY(!document.findBlockByNumber(4).textList());
    }

    void DroppedContentIsCounted_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("relationships");
        QTest::addColumn<DroppedContents>("dropped");
        QTest::addColumn<QString>("text");
        // The baseline: an ordinary paragraph with an empty relationships part must set no flag at
        // all.
        QTest::newRow("nothing") << QByteArray("<w:p><w:r><w:t>x</w:t></w:r></w:p>") << QByteArray()
                                 << DroppedContents() << u"x"_qs;
        // The body does not mention them and the two parts are not in the archive, so the
        // relationships alone must raise the flags.
        QTest::newRow("header and footer")
            << QByteArray("<w:p><w:r><w:t>x</w:t></w:r></w:p>")
            << QByteArray(
                   "<Relationship Id=\"h\" Type=\"http://x/header\" Target=\"header1.xml\"/>"
                   "<Relationship Id=\"f\" Type=\"http://x/footer\" Target=\"footer1.xml\"/>")
            << DroppedContents(DroppedContent::Headers | DroppedContent::Footers) << u"x"_qs;
        // The mark is 1 although the id is 2: notes are numbered in order of appearance, not by
        // id.
        QTest::newRow("footnote keeps its mark")
            << QByteArray(
                   "<w:p><w:r><w:t>x</w:t></w:r><w:r><w:footnoteReference w:id=\"2\"/></w:r></w:p>")
            << QByteArray() << DroppedContents(DroppedContent::Notes) << u"x1"_qs;
        // Endnotes are counted in lower-case roman numerals, so the first one adds an i.
        QTest::newRow("endnote marked in roman")
            << QByteArray(
                   "<w:p><w:r><w:t>x</w:t></w:r><w:r><w:endnoteReference w:id=\"2\"/></w:r></w:p>")
            << QByteArray() << DroppedContents(DroppedContent::Notes) << u"xi"_qs;
        // Unlike notes, a comment leaves no mark in the text.
        QTest::newRow("comment") << QByteArray(
                                        "<w:p><w:commentRangeStart "
                                        "w:id=\"0\"/><w:r><w:t>x</w:t></"
                                        "w:r><w:r><w:commentReference w:id=\"0\"/></w:r></w:p>")
                                 << QByteArray() << DroppedContents(DroppedContent::Comments)
                                 << u"x"_qs;
        QTest::newRow("embedded object")
            << QByteArray(
                   "<w:p><w:r><w:t>x</w:t></w:r><w:r><w:object><v:shape/></w:object></w:r></w:p>")
            << QByteArray() << DroppedContents(DroppedContent::Objects) << u"x"_qs;
        // Tracked changes read as if accepted: the inserted y stays, the deleted text goes, and
        // neither counts as dropped.
        QTest::newRow("deleted text is not text")
            << QByteArray("<w:p><w:r><w:t>x</w:t></w:r><w:del><w:r><w:delText>gone</w:delText></"
                          "w:r></w:del>"
                          "<w:ins><w:r><w:t>y</w:t></w:r></w:ins></w:p>")
            << QByteArray() << DroppedContents() << u"xy"_qs;
    }

    void DroppedContentIsCounted()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, relationships);
        QFETCH(DroppedContents, dropped);
        QFETCH(QString, text);
        QTextDocument document;
        const DocumentReadResult result =
            Read(Docx(body, {{u"word/_rels/document.xml.rels"_qs, Relationships(relationships)}}),
                 document);
        QVERIFY2(result.ok, qPrintable(result.error));
        // The whole set is compared, so a flag too many fails as surely as a missing one.
        QCOMPARE(result.dropped, dropped);
        QCOMPARE(document.toPlainText(), text);
    }

    void DamagedFilesFailClearly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Holds a piece of the message that is looked for inside the full one, so the wording
        // around it may change.
        QTest::addColumn<QString>("error");
        QTest::newRow("not a zip")
            << QByteArray("{\\rtf1 hello}") << u"This is not a Word document"_qs;
        QTest::newRow("empty file") << QByteArray() << u"This is not a Word document"_qs;
        // A sound zip that lacks the main part must get a message of its own, not the one for
        // files that are no zip.
        QTest::newRow("no document.xml")
            << Zip({{u"word/styles.xml"_qs, QByteArray("<w:styles/>")}})
            << u"holds no word/document.xml"_qs;
        // The text element is never closed, so the parser stumbles at the end tag of the run.
        QTest::newRow("invalid XML")
            << Zip({{u"word/document.xml"_qs, DocumentXml("<w:p><w:r><w:t>x</w:r></w:p>")}})
            << u"no valid XML"_qs;
        QTest::newRow("not XML at all")
            << Zip({{u"word/document.xml"_qs, QByteArray("\x01\x02garbage")}})
            << u"no valid XML"_qs;
        const QByteArray good = Docx("<w:p><w:r><w:t>x</w:t></w:r></w:p>");
        // The central directory stands at the end of a zip, so half a file has lost it and no
        // longer opens as an archive.
        QTest::newRow("cut short")
            << good.left(good.size() / 2) << u"This is not a Word document"_qs;
        // A header that claims fewer bytes than the entry holds: the read stops there and the
        // checksum fails.
        QTest::newRow("header lies") << WithClaimedSize(good, 10) << u"damaged"_qs;
    }

    void DamagedFilesFailClearly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QTextDocument document;
        // The old content is there to show that a failed read does not leave it standing.
        document.setPlainText(u"old text"_qs);
        const DocumentReadResult result = Read(bytes, document);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        // After a failure the document is empty: neither the old text nor the part read before the
        // error remains.
        QVERIFY(document.isEmpty());
    }

    void OversizedEntryIsRefused()
    {
        // Zeros pack small: 65 MB of text in a zip of a few hundred kilobytes.
        QByteArray body = DocumentXml("<w:p><w:r><w:t>x</w:t></w:r></w:p>");
        // White space after the root element is allowed in XML, so the file is well formed and
        // only its size can be the reason to refuse it.
        body.append(QByteArray(65 * 1024 * 1024, ' '));
        const QByteArray zip = Zip({{u"word/document.xml"_qs, body}});
        // Guards the premise of the test: the archive itself is under 1 MB, so only the unpacked
        // size is large.
        QVERIFY(zip.size() < 1024 * 1024);
        // Gives the 65 MB back before the reader needs memory for the same content.
        body.clear();
        QTextDocument document;
        const DocumentReadResult result = Read(zip, document);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(u"too big"_qs), qPrintable(result.error));
        // Whatever its header says, an entry is read no further than the cap.
        const DocumentReadResult lying = Read(WithClaimedSize(zip, 100), document);
        // Only the failure is checked, not its message, for an entry that claims 100 bytes and
        // holds 65 MB.
        QVERIFY(!lying.ok);
    }

    // Each row is a pair of tags that is repeated around a single paragraph; the order within a
    // pair matters, as the closing text must undo the opening one exactly.
    void DeepNestingIsCut_data()
    {
        QTest::addColumn<QByteArray>("open");
        QTest::addColumn<QByteArray>("close");
        QTest::newRow("content controls")
            << QByteArray("<w:sdt><w:sdtContent>") << QByteArray("</w:sdtContent></w:sdt>");
        // The closing part brings a paragraph because a table cell has to end with one.
        QTest::newRow("tables") << QByteArray("<w:tbl><w:tr><w:tc>")
                                << QByteArray("<w:p/></w:tc></w:tr></w:tbl>");
        QTest::newRow("hyperlinks")
            << QByteArray("<w:p><w:hyperlink>") << QByteArray("</w:hyperlink></w:p>");
    }

    void DeepNestingIsCut()
    {
        QFETCH(QByteArray, open);
        QFETCH(QByteArray, close);
        QByteArray body = "<w:p><w:r><w:t>top</w:t></w:r></w:p>";
        // A reader that called itself for each of 20000 levels without a limit could run out of
        // stack. The closing loop below must use the same count, or the XML would be invalid.
        for (int i = 0; i < 20000; ++i)
            body += open;
        body += "<w:p><w:r><w:t>deep</w:t></w:r></w:p>";
        for (int i = 0; i < 20000; ++i)
            body += close;
        body += "<w:p><w:r><w:t>end</w:t></w:r></w:p>";
        QTextDocument document;
        const DocumentReadResult result = Read(Docx(body), document);
        QVERIFY2(result.ok, qPrintable(result.error));
        // Whatever lies beyond the depth limit is reported under the general flag. Whether the
        // innermost text is kept is left open.
        QVERIFY(result.dropped.testFlag(DroppedContent::Other));
        QVERIFY(!document.find(u"top"_qs).isNull());
        // Finding the last paragraph shows that the reader got past the whole nest and went on at
        // the right level.
        QVERIFY(!document.find(u"end"_qs).isNull());
    }

    void Corpus_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("likeness");
        // One row is made for each file found, so a file added to the corpus is tested without a
        // change here.
        const QStringList files = CorpusWords::Files(u"docx"_qs, u".docx"_qs);
        if (files.isEmpty())
            QSKIP("The shared corpus is not beside the project (set LATTICA_CORPUS).");
        // Known differences from the reference text:
        // - pandoc_lists: the reference writes list numbers and bullets as text ("1.", "a.");
        //   here they are list formats, not words.
        const QHash<QString, double> lower = {{u"pandoc_lists.docx"_qs, 0.8}};
        // A file without an entry in the table of exceptions has to reach a likeness of 0.97.
        for (const QString &file : files) {
            const QString name = QFileInfo(file).fileName();
            QTest::newRow(qPrintable(name)) << file << lower.value(name, 0.97);
        }
    }

    void Corpus()
    {
        QFETCH(QString, path);
        QFETCH(double, likeness);
        QTextDocument document;
        // This overload takes the path itself, so opening the file from disk is covered too.
        const DocumentReadResult result = ReadDocx(path, document);
        QVERIFY2(result.ok, qPrintable(result.error));
        // Words are compared, not raw text, and a share of differences is allowed, because layout
        // and list marks differ between the two.
        const double got = CorpusWords::Likeness(CorpusWords::Words(document.toPlainText()),
                                                 CorpusWords::Words(CorpusWords::Reference(path)));
        QVERIFY2(got >= likeness, qPrintable(QString::number(got)));
    }

    void UnreadablePathGivesSystemReason()
    {
        QTextDocument document;
        const DocumentReadResult result = ReadDocx(u"/nonexistent/folder/file.docx"_qs, document);
        QVERIFY(!result.ok);
        // The wording comes from the system and varies with platform and language, so the test
        // only asks that there is some.
        QVERIFY(!result.error.isEmpty());
    }
};

// The class is declared in a source file, so the generated meta-object code has to be included at
// the end, where the class is fully known.
QTEST_MAIN(TestDocxReader)
#include "tst_docxreader.moc"
