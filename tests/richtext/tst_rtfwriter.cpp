/*
 * Tests WriteRtf by building small QTextDocuments in code and comparing the bytes it returns with
 * exact RTF. In most tests a data row supplies a Builder that fills a document already set up by
 * Prepare, and the test compares the body, the header or the first row definition with the row's
 * bytes. Other tests compare a whole file with a stored golden, check rules that hold for each
 * byte, or have the unrtf program read the words back. The expected numbers follow two scales: 15
 * twips to a pixel, and half-points for font sizes.
 */
#include "corpuswords.h"
#include "rtfproperties.h"
#include "rtfwriter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

namespace {

using Builder = void (*)(QTextDocument &);

// Every document of these tests starts from the same default font, so the
// bodies do not depend on the platform's font.
void Prepare(QTextDocument &document)
{
    // The 12 points appear as \fs24 in the expected bytes, since \fs counts half-points, and Arial
    // as the default font is \f0.
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
}

// The body of a written file: what follows the header line that sets the
// default tab, without the closing brace.
QByteArray Body(const QByteArray &rtf)
{
    // Without \deftab the header index is -1, and without a line end after it start becomes -1 + 2
    // = 1. The check below catches both, as well as a file that does not end in a brace and CRLF.
    const qsizetype header = rtf.indexOf("\\deftab");
    const qsizetype start = rtf.indexOf("\r\n", header) + 2;
    // The text returned here matches no expected body, so the failing comparison prints the whole
    // file instead of an empty or shifted slice.
    if (header < 0 || start < 2 || !rtf.endsWith("}\r\n"))
        return "<no body in: " + rtf + '>';
    // The 3 is the length of the closing brace with its CRLF. The CRLF before that brace belongs
    // to the body, which is why the expected bodies end in \r\n.
    return rtf.mid(start, rtf.size() - start - 3);
}

// The hex form a picture is expected to have: 64 bytes become a line of 128 lower-case digits
// ended by CRLF. A last, shorter piece gets its own CRLF too, and empty data gives no line at all.
QByteArray Hex(const QByteArray &data)
{
    QByteArray lines;
    for (qsizetype i = 0; i < data.size(); i += 64)
        lines += data.mid(i, 64).toHex() + "\r\n";
    return lines;
}

// Encodes a one-coloured picture into the bytes of a file. The picture rows call it once for the
// document's resource and once more for the expected bytes, so they rely on the same arguments
// giving the same bytes each time.
QByteArray ImageFile(const char *format, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QBuffer has to be open for writing before save() can put the encoded picture into bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Each run is inserted with its own format rather than the cursor's current one, so nothing
// carries over from the run before. The texts are read up to their terminating null.
void InsertRuns(QTextCursor &cursor,
                std::initializer_list<std::pair<const char16_t *, QTextCharFormat>> runs)
{
    for (const auto &[text, format] : runs)
        cursor.insertText(QString::fromUtf16(text), format);
}

QTextCharFormat Bold()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(true);
    return format;
}

QTextCharFormat Lined()
{
    QTextCharFormat format;
    format.setFontUnderline(true);
    format.setFontStrikeOut(true);
    return format;
}

// Superscript and subscript are the two alignments the rows pass in, expected as \super and \sub.
QTextCharFormat Raised(QTextCharFormat::VerticalAlignment alignment)
{
    QTextCharFormat format;
    format.setVerticalAlignment(alignment);
    return format;
}

QTextCharFormat Link(const QString &href)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(href);
    format.setFontUnderline(true);
    format.setForeground(QColor(0, 0, 255));
    return format;
}

// A table of three rows and three columns: the first two cells of row 0
// merged, the last cells of rows 1 and 2 merged, one shaded cell and a cell
// of two paragraphs.
QTextTable *InsertMergedTable(QTextCursor &cursor)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setCellPadding(4);
    // One column of each kind of width: 100 pixels, 25 percent, and whatever is left.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                      QTextLength(QTextLength::PercentageLength, 25),
                                      QTextLength(QTextLength::VariableLength, 0)});
    // insertTable moves the cursor into the first cell. A caller that wants to write after the
    // table must first move it to the end of the document.
    QTextTable *table = cursor.insertTable(3, 3, format);
    // The two cells that a merge will swallow, (0, 1) and (2, 2), get empty text, so each merged
    // cell keeps just the word of its top left cell.
    const char16_t *texts[3][3] = {{u"wide", u"", u"c"}, {u"d", u"e", u"tall"}, {u"g", u"h", u""}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            table->cellAt(row, column)
                .firstCursorPosition()
                .insertText(QString::fromUtf16(texts[row][column]));
    }
    // The arguments are row, column, number of rows, number of columns: this joins (0, 0) with (0,
    // 1), and the next call joins (1, 2) with (2, 2).
    table->mergeCells(0, 0, 1, 2);
    table->mergeCells(1, 2, 2, 1);
    QTextCursor inCell = table->cellAt(2, 0).lastCursorPosition();
    inCell.insertBlock();
    inCell.insertText(QStringLiteral("g2"));
    // Starting from the cell's present format keeps its other properties when the changed format
    // is set back.
    QTextTableCellFormat shaded = table->cellAt(2, 1).format().toTableCellFormat();
    shaded.setBackground(QColor(255, 255, 0));
    table->cellAt(2, 1).setFormat(shaded);
    return table;
}

// The words unrtf finds in @p rtf, or a failure.
QStringList UnrtfWords(const QByteArray &rtf, QString *failure)
{
    // A missing program is reported as a failure and not as a skipped test. On each failure the
    // list is empty, so the caller has to look at failure before it compares words.
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty()) {
        *failure = QStringLiteral("unrtf is not installed (scripts/setup.sh installs it)");
        return {};
    }
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("written.rtf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size()) {
        *failure = file.errorString();
        return {};
    }
    // Closing flushes the bytes to disk; unrtf opens the file by name and could otherwise read a
    // part of it. The folder and the file are removed when folder goes out of scope, after the
    // program has ended.
    file.close();
    QProcess process;
    process.start(unrtf, {QStringLiteral("--text"), file.fileName()});
    // waitForFinished also returns false when the program could not be started, so that case ends
    // here too, as does a run of more than 30 seconds.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        *failure = QStringLiteral("unrtf failed: ") +
                   QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    // unrtf writes Latin-1, after a banner of ### lines and a rule of dashes.
    QString text;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        // This goes by the start of a line alone, so a test document must not contain a line that
        // starts with ### or five dashes: its words would be dropped with the banner.
        if (line.startsWith("###") || line.startsWith("-----"))
            continue;
        text += QString::fromLatin1(line) + QLatin1Char('\n');
    }
    return CorpusWords::Words(text);
}

} // namespace

// Lets a Builder be a column of test data. The rows wrap their lambdas in Builder(...) because a
// value must have exactly the column's type, and only a lambda without captures converts to a
// function pointer.
Q_DECLARE_METATYPE(Builder)

class TestRtfWriter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each of these slots as a test, except that a slot whose name ends in _data
    // first supplies the rows for the slot it is named after. Renaming one of such a pair means
    // renaming the other.
    void body_data();
    void body();
    void header_data();
    void header();
    void mergedTableGolden();
    void cellEdges_data();
    void cellEdges();
    void sevenBitCrLf();
    void unrtfReadsTheWords_data();
    void unrtfReadsTheWords();
    void fragment();
    void selectionKeepsPictures();
    void largeDocument();
};

void TestRtfWriter::body_data()
{
    // The names given here are the ones QFETCH looks up in body(), so they must match its
    // variables.
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("one paragraph")
        << Builder([](QTextDocument &d) { QTextCursor(&d).insertText(QStringLiteral("Hello")); })
        << QByteArray("\\pard \\plain\\f0\\fs24 Hello\\par\r\n");

    // The second paragraph has no \plain: \pard resets the paragraph's properties only, and the
    // character format is still the one written for "One".
    QTest::newRow("every paragraph ends with par") << Builder([](QTextDocument &d) {
        QTextCursor c(&d);
        c.insertText(QStringLiteral("One"));
        c.insertBlock();
        c.insertText(QStringLiteral("Two"));
    }) << QByteArray("\\pard \\plain\\f0\\fs24 One\\par\r\n\\pard Two\\par\r\n");

    QTest::newRow("escapes") << Builder([](QTextDocument &d) {
        QTextCursor(&d).insertText(
            QString::fromUtf16(u"a\\b{c} \u00e9 \u20ac \U0001F4A9 \u00a0\u0001."));
    })
                             << QByteArray("\\pard \\plain\\f0\\fs24 a\\\\b\\{c\\} \\'e9 \\u8364? "
                                           "\\u-10179?\\u-9047? \\'a0.\\par\r\n");

    // The space after \tab and \line only ends the control word and is not part of the text.
    // U+2028 breaks the line inside the paragraph, so there is one \par.
    QTest::newRow("tab and line break") << Builder([](QTextDocument &d) {
        QTextCursor(&d).insertText(QString::fromUtf16(u"a\tb\u2028c"));
    }) << QByteArray("\\pard \\plain\\f0\\fs24 a\\tab b\\line c\\par\r\n");

    // Each change of format starts with \plain and then repeats font and size. Without that reset
    // the bold of "b" would carry on into "c".
    QTest::newRow("character formats")
        << Builder([](QTextDocument &d) {
               QTextCursor c(&d);
               InsertRuns(c, {{u"a", QTextCharFormat()},
                              {u"b", Bold()},
                              {u"c", Lined()},
                              {u"d", Raised(QTextCharFormat::AlignSuperScript)},
                              {u"e", Raised(QTextCharFormat::AlignSubScript)}});
           })
        << QByteArray(
               "\\pard \\plain\\f0\\fs24 a\\plain\\f0\\fs24\\b\\i b\\plain\\f0\\fs24\\ul\\strike c"
               "\\plain\\f0\\fs24\\super d\\plain\\f0\\fs24\\sub e\\par\r\n");

    // 10.5 points are 21 half-points. Colours count from 1, since entry 0 of the colour table is
    // the empty, automatic one: red comes first and yellow second. The background is written
    // twice, as \chcbpat and as \highlight, with the same index.
    QTest::newRow("font, size and colours") << Builder([](QTextDocument &d) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Courier New")});
        format.setFontPointSize(10.5);
        format.setForeground(QColor(255, 0, 0));
        format.setBackground(QColor(255, 255, 0));
        QTextCursor(&d).insertText(QStringLiteral("x"), format);
    }) << QByteArray("\\pard \\plain\\f1\\fs21\\cf1\\chcbpat2\\highlight2 x\\par\r\n");

    // Pixels times 15: the margins 20 and 10 give 300 and 150, the indent of -10 gives -150, and
    // the spacing of 4 and 8 gives 60 and 120. The kind of a tab precedes its position, and a left
    // tab has no such word because it is the default.
    QTest::newRow("paragraph format")
        << Builder([](QTextDocument &d) {
               QTextBlockFormat format;
               format.setAlignment(Qt::AlignHCenter);
               format.setLeftMargin(20);
               format.setRightMargin(10);
               format.setTextIndent(-10);
               format.setTopMargin(4);
               format.setBottomMargin(8);
               format.setTabPositions(
                   {QTextOption::Tab(100, QTextOption::RightTab),
                    QTextOption::Tab(200, QTextOption::CenterTab),
                    QTextOption::Tab(300, QTextOption::DelimiterTab, QLatin1Char('.')),
                    QTextOption::Tab(400, QTextOption::LeftTab)});
               QTextCursor c(&d);
               c.setBlockFormat(format);
               c.insertText(QStringLiteral("x"));
           })
        << QByteArray("\\pard\\qc\\li300\\ri150\\fi-"
                      "150\\sb60\\sa120\\tqr\\tx1500\\tqc\\tx3000\\tqdec\\tx4500\\tx6000 "
                      "\\plain\\f0\\fs24 x\\par\r\n");

    // The indent gives 2 * 40 * 15 = 1200 twips. insertBlock(justified) replaces the block format
    // instead of adding to it, so the second paragraph has no \li.
    QTest::newRow("right, justified and indent levels") << Builder([](QTextDocument &d) {
        QTextCursor c(&d);
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        right.setIndent(2); // two steps of the document's 40 pixels
        c.setBlockFormat(right);
        c.insertText(QStringLiteral("r"));
        QTextBlockFormat justified;
        justified.setAlignment(Qt::AlignJustify);
        c.insertBlock(justified);
        c.insertText(QStringLiteral("j"));
    }) << QByteArray("\\pard\\qr\\li1200 \\plain\\f0\\fs24 r\\par\r\n\\pard\\qj j\\par\r\n");

    // The break stands on a line of its own between the \par of the paragraph before and the \pard
    // of the one that asks for it.
    QTest::newRow("page break before a paragraph") << Builder([](QTextDocument &d) {
        QTextCursor c(&d);
        c.insertText(QStringLiteral("One"));
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(format);
        c.insertText(QStringLiteral("Two"));
    }) << QByteArray("\\pard \\plain\\f0\\fs24 One\\par\r\n\\page\r\n\\pard Two\\par\r\n");

    // The full stop needs no \plain: closing the field's group restores the character format of
    // "see ", so the blue underline ends with the link.
    QTest::newRow("hyperlink") << Builder([](QTextDocument &d) {
        QTextCursor c(&d);
        InsertRuns(c, {{u"see ", QTextCharFormat()},
                       {u"here", Link(QStringLiteral("https://example.org/a?b=1"))},
                       {u".", QTextCharFormat()}});
    })
                               << QByteArray(
                                      "\\pard \\plain\\f0\\fs24 see {\\field{\\*\\fldinst "
                                      "HYPERLINK \"https://example.org/a?b=1\"}"
                                      "{\\fldrslt{\\plain\\f0\\fs24\\ul\\cf1 here}}}.\\par\r\n");

    // A leading # becomes the \l switch with the name after it. Other targets are escaped twice,
    // first for the field's quoted argument and then for RTF: the one backslash after C: is
    // doubled to two and again to four, and a quote becomes \" and then \\" in the file.
    QTest::newRow("link to a bookmark, quote and backslash")
        << Builder([](QTextDocument &d) {
               QTextCursor c(&d);
               InsertRuns(c, {{u"a", Link(QStringLiteral("#intro"))},
                              {u"b", Link(QStringLiteral("C:\\x \"y\""))}});
           })
        << QByteArray("\\pard {\\field{\\*\\fldinst HYPERLINK \\\\l "
                      "\"intro\"}{\\fldrslt{\\plain\\f0\\fs24\\ul\\cf1 a}}}"
                      "{\\field{\\*\\fldinst HYPERLINK \"C:\\\\\\\\x "
                      "\\\\\"y\\\\\"\"}{\\fldrslt{\\plain\\f0\\fs24\\ul\\cf1 b}}}\\par\r\n");

    // An empty paragraph has no run to carry a size, so the 20 points come from the block's own
    // character format, as \fs40 before \par. The explicit formats of insertBlock keep the next
    // paragraph from inheriting that size.
    QTest::newRow("empty paragraph keeps its size") << Builder([](QTextDocument &d) {
        QTextCursor c(&d);
        QTextCharFormat big;
        big.setFontPointSize(20);
        c.setBlockCharFormat(big);
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        c.insertText(QStringLiteral("x"));
    }) << QByteArray("\\pard \\plain\\f0\\fs40 \\par\r\n\\pard \\plain\\f0\\fs24 x\\par\r\n");

    // Each item has its marker twice: as ready text in \pntext, and as a description in \pn for
    // readers that number lists themselves. The text counts on from i. to ii., while \pnstart
    // stays 1 because it names the start of the list. The first list has the default indent of one
    // step, 40 * 15 = 600 twips, and the second two steps.
    QTest::newRow("list items with their markers")
        << Builder([](QTextDocument &d) {
               QTextCursor c(&d);
               c.createList(QTextListFormat::ListDisc);
               c.insertText(QStringLiteral("dot"));
               QTextListFormat numbered;
               numbered.setStyle(QTextListFormat::ListLowerRoman);
               numbered.setIndent(2);
               c.insertList(numbered);
               c.insertText(QStringLiteral("one"));
               c.insertBlock();
               c.insertText(QStringLiteral("two"));
           })
        << QByteArray("\\pard\\li600 {\\pntext "
                      "\\u8226?\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb \\u8226?}}"
                      "\\plain\\f0\\fs24 dot\\par\r\n"
                      "\\pard\\li1200 {\\pntext "
                      "i.\\tab}{\\*\\pn\\pnlvlbody\\pnlcrm\\pnstart1\\pnindent0{\\pntxta .}}"
                      "one\\par\r\n"
                      "\\pard\\li1200 {\\pntext "
                      "ii.\\tab}{\\*\\pn\\pnlvlbody\\pnlcrm\\pnstart1\\pnindent0{\\pntxta .}}"
                      "two\\par\r\n");

    // \picw and \pich give the 4 x 2 pixels of the file, the goals the size shown. Only the width
    // is set, so the height follows the picture's shape: 40 wide makes 20 high, which is 600 by
    // 300 twips. The resource is the encoded file, and the same bytes are expected as hex.
    QTest::newRow("png picture")
        << Builder([](QTextDocument &d) {
               d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p")),
                             ImageFile("PNG", QSize(4, 2)));
               QTextImageFormat image;
               image.setName(QStringLiteral("p"));
               image.setWidth(40);
               QTextCursor(&d).insertImage(image);
           })
        << "\\pard {\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300\r\n" +
               Hex(ImageFile("PNG", QSize(4, 2))) + "}\\par\r\n";

    // With no size set in the format the picture is shown at its own size, 3 * 15 = 45 twips each
    // way.
    QTest::newRow("jpeg picture")
        << Builder([](QTextDocument &d) {
               d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("j")),
                             ImageFile("JPEG", QSize(3, 3)));
               QTextImageFormat image;
               image.setName(QStringLiteral("j"));
               QTextCursor(&d).insertImage(image);
           })
        << "\\pard {\\pict\\jpegblip\\picw3\\pich3\\picwgoal45\\pichgoal45\r\n" +
               Hex(ImageFile("JPEG", QSize(3, 3))) + "}\\par\r\n";

    // "b" gets a format of its own so that it does not take over the image's. Nothing is expected
    // for the picture, not even an empty group, and "a" and "b" meet without a new \plain.
    QTest::newRow("picture of no resource is left out") << Builder([](QTextDocument &d) {
        QTextImageFormat image;
        image.setName(QStringLiteral("missing"));
        QTextCursor c(&d);
        c.insertText(QStringLiteral("a"));
        c.insertImage(image);
        c.insertText(QStringLiteral("b"), QTextCharFormat());
    }) << QByteArray("\\pard \\plain\\f0\\fs24 ab\\par\r\n");
}

void TestRtfWriter::body()
{
    QFETCH(Builder, build);
    QFETCH(QByteArray, body);
    QTextDocument document;
    // The font has to be set before the builder runs and the file is written, as each expected
    // \f0\fs24 depends on it.
    Prepare(document);
    build(document);
    const QByteArray rtf = WriteRtf(document);
    QCOMPARE(Body(rtf), body);
}

void TestRtfWriter::header_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QByteArray>("header");

    // An empty document still lists its default font, but has no colour table. The 1200 twips are
    // Qt's default tab distance of 80 pixels.
    QTest::newRow("no page, no colour")
        << Builder([](QTextDocument &) {})
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                      "{\\fonttbl\r\n{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                      "\\deftab1200\r\n");
    // The default font keeps index 0 although no text here uses it, and the others follow in order
    // of first use. Green is used by both runs but listed once. The semicolon in the font name is
    // written as \'3b, because a plain one would end the entry.
    QTest::newRow("fonts and colours used, in order")
        << Builder([](QTextDocument &d) {
               QTextCharFormat format;
               format.setFontFamilies({QStringLiteral("Times New Roman")});
               format.setForeground(QColor(0, 128, 0));
               QTextCursor c(&d);
               c.insertText(QStringLiteral("a"), format);
               format.setFontFamilies({QString::fromUtf16(u"Caf\u00e9;Sans")});
               format.setBackground(QColor(1, 2, 3));
               c.insertText(QStringLiteral("b"), format);
           })
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                      "{\\fonttbl\r\n{\\f0\\fnil\\fcharset0 Arial;}\r\n{\\f1\\fnil\\fcharset0 "
                      "Times New Roman;}\r\n"
                      "{\\f2\\fnil\\fcharset0 Caf\\'e9\\'3bSans;}}\r\n"
                      "{\\colortbl;\r\n\\red0\\green128\\blue0;\r\n\\red1\\green2\\blue3;}\r\n"
                      "\\deftab1200\r\n");
    // The page margins are those of the root frame: 120, 96, 72 and 48 pixels give 1800, 1440,
    // 1080 and 720 twips. The tab distance of 48 pixels gives 720 in place of 1200.
    QTest::newRow("page and margins")
        << Builder([](QTextDocument &d) {
               d.setPageSize(QSizeF(816, 1056)); // Letter: 12240 x 15840 twips
               QTextFrameFormat root = d.rootFrame()->frameFormat();
               root.setLeftMargin(120);
               root.setRightMargin(96);
               root.setTopMargin(72);
               root.setBottomMargin(48);
               d.rootFrame()->setFrameFormat(root);
               QTextOption option = d.defaultTextOption();
               option.setTabStopDistance(48);
               d.setDefaultTextOption(option);
           })
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                      "{\\fonttbl\r\n{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                      "\\deftab720\\paperw12240\\paperh15840\\margl1800\\margr1440\\margt1080\\marg"
                      "b720\r\n");
    // setTextWidth gives the document a page width but no usable height, so no paper size or
    // margins are expected and the header equals that of a document without a page.
    QTest::newRow("an editor's endless page is no page")
        << Builder([](QTextDocument &d) { d.setTextWidth(500); })
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                      "{\\fonttbl\r\n{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                      "\\deftab1200\r\n");
}

void TestRtfWriter::header()
{
    QFETCH(Builder, build);
    QFETCH(QByteArray, header);
    QTextDocument document;
    Prepare(document);
    build(document);
    const QByteArray rtf = WriteRtf(document);
    // Compares from the first byte up to the end of the expected header, so an extra group in
    // between fails, while whatever follows the header is not looked at.
    QCOMPARE(rtf.left(header.size()), header);
}

void TestRtfWriter::mergedTableGolden()
{
    QTextDocument document;
    Prepare(document);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Before"));
    InsertMergedTable(cursor);
    // The cursor is still in the table's first cell; without this move "After" would land there.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("After"));

    const QByteArray rtf = WriteRtf(document);
    const QString golden = QStringLiteral(LATTICA_TEST_DATA "/richtext/rtfwriter/mergedtable.rtf");
    // With this variable set the golden is replaced by the present output and the comparison below
    // passes, so a change in the file has to be judged by reading its difference. The inner scope
    // matters: out is flushed and closed at its end, before the same path is opened for reading.
    if (qEnvironmentVariableIsSet("LATTICA_WRITE_GOLDENS")) {
        QFile out(golden);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(rtf);
    }
    QFile file(golden);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(golden));
    QCOMPARE(rtf, file.readAll());
}

void TestRtfWriter::cellEdges_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QByteArray>("definition");

    // Values as a file gave them win over the widths of the columns; a cell
    // without lines says so against the table's lines.
    QTest::newRow("the cells' own edges")
        << Builder([](QTextDocument &d) {
               QTextTable *table = QTextCursor(&d).insertTable(1, 2);
               // Already in twips, so both are expected unchanged as \cellx. Neither is a multiple
               // of 15, so they cannot come from a width in whole pixels.
               const int edges[] = {1000, 3333};
               for (int column = 0; column < 2; ++column) {
                   QTextTableCellFormat format =
                       table->cellAt(0, column).format().toTableCellFormat();
                   format.setProperty(RtfProperty::CellRightTwips, edges[column]);
                   format.setProperty(RtfProperty::RowLeftTwips, -108);
                   format.setProperty(RtfProperty::RowGapTwips, 108);
                   // The first cell's 0 asks for no lines, giving \brdrnone on all four sides
                   // although the table has a border. The second cell's 10 gives \brdrw10 on each
                   // side.
                   format.setProperty(RtfProperty::CellBorderTwips, column == 0 ? 0 : 10);
                   table->cellAt(0, column).setFormat(format);
               }
           })
        << QByteArray("\\trowd\\trgaph108\\trleft-108\r\n"
                      "\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrnone"
                      "\\cellx1000\r\n"
                      "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                      "\\clbrdrr\\brdrs\\brdrw10"
                      "\\cellx3333\r\n");

    // \cellx is the right edge of a cell and not its width, so the edges add up from the left
    // margin: 150, then 150 + 50 * 15 = 900, then 900 + 70 * 15 = 1950. Without a border no
    // \clbrdr words appear.
    QTest::newRow("fixed widths, no border, centred") << Builder([](QTextDocument &d) {
        QTextTableFormat format;
        format.setBorder(0);
        format.setAlignment(Qt::AlignHCenter);
        format.setLeftMargin(10);
        format.setColumnWidthConstraints(
            {QTextLength(QTextLength::FixedLength, 50), QTextLength(QTextLength::FixedLength, 70)});
        QTextCursor(&d).insertTable(1, 2, format);
    }) << QByteArray("\\trowd\\trgaph0\\trleft150\\trqc\r\n\\cellx900\r\n\\cellx1950\r\n");

    // The merged cell covers two columns and so needs two definitions, \clmgf and \clmrg. Its own
    // edge of 8000 goes to the first. The next two add the widths of their columns: 8000 + 300 *
    // 15 = 12500, then 12500 + 100 * 15 = 14000. Both parts repeat the vertical alignment.
    QTest::newRow("a merged cell's own edge first, its columns after it")
        << Builder([](QTextDocument &d) {
               QTextTableFormat format;
               format.setBorder(0);
               format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                                 QTextLength(QTextLength::FixedLength, 300),
                                                 QTextLength(QTextLength::FixedLength, 100)});
               QTextTable *table = QTextCursor(&d).insertTable(2, 3, format);
               table->mergeCells(0, 0, 1, 2);
               QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
               cell.setProperty(RtfProperty::CellRightTwips, 8000);
               cell.setVerticalAlignment(QTextCharFormat::AlignMiddle);
               table->cellAt(0, 0).setFormat(cell);
           })
        << QByteArray("\\trowd\\trgaph0\\trleft0\r\n"
                      "\\clmgf\\clvertalc\\cellx8000\r\n\\clmrg\\clvertalc\\cellx12500\r\n\\cellx14"
                      "000\r\n");
}

void TestRtfWriter::cellEdges()
{
    QFETCH(Builder, build);
    QFETCH(QByteArray, definition);
    QTextDocument document;
    Prepare(document);
    build(document);
    const QByteArray rtf = WriteRtf(document);
    // Finds the first row definition of the file, so only row 0 is compared, even in a table with
    // more rows.
    const qsizetype start = rtf.indexOf("\\trowd");
    QVERIFY2(start >= 0, rtf.constData());
    QCOMPARE(rtf.mid(start, definition.size()), definition);
}

void TestRtfWriter::sevenBitCrLf()
{
    QTextDocument document;
    Prepare(document);
    QTextCursor cursor(&document);
    QString words;
    for (int i = 0; i < 400; ++i)
        words +=
            QString::fromUtf16(u"w\u00f6rd \u4e2d\u6587 ") + QString::number(i) + QLatin1Char(' ');
    cursor.insertText(words);
    cursor.insertBlock();
    // A surrogate pair, a line break, a tab, and characters at and beyond the edges of the range
    // from 0x80 to 0xFF.
    cursor.insertText(QString::fromUtf16(u"\U0001F600\u2028\t\u0080\u00ff\u0178"));
    InsertMergedTable(cursor);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p")),
                         ImageFile("PNG", QSize(40, 40)));
    QTextImageFormat image;
    image.setName(QStringLiteral("p"));
    cursor.movePosition(QTextCursor::End);
    cursor.insertImage(image);

    const QByteArray rtf = WriteRtf(document);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const auto byte = static_cast<unsigned char>(rtf.at(i));
        QVERIFY2(byte < 0x80, qPrintable(QStringLiteral("byte %1 at %2").arg(byte).arg(i)));
        if (byte == '\r')
            QVERIFY2(i + 1 < rtf.size() && rtf.at(i + 1) == '\n',
                     qPrintable(QStringLiteral("lone CR at %1").arg(i)));
        // The length counts the bytes before the LF, its CR included, so a line may hold 255 bytes
        // and the CR.
        if (byte == '\n') {
            QVERIFY2(i > 0 && rtf.at(i - 1) == '\r',
                     qPrintable(QStringLiteral("lone LF at %1").arg(i)));
            // Long paragraphs are broken into lines a text editor can show.
            QVERIFY2(
                i - lineStart <= 256,
                qPrintable(QStringLiteral("line of %1 bytes at %2").arg(i - lineStart).arg(i)));
            lineStart = i + 1;
        }
    }
    // Also closes a gap in the loop, which measures a line only on reaching its LF: a last line
    // without one would go unmeasured.
    QVERIFY(rtf.endsWith("}\r\n"));
}

void TestRtfWriter::unrtfReadsTheWords_data()
{
    QTest::addColumn<Builder>("build");

    QTest::newRow("paragraphs and accents") << Builder([](QTextDocument &d) {
        QTextCursor c(&d);
        c.insertText(QString::fromUtf16(u"Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e"));
        c.insertBlock();
        InsertRuns(
            c,
            {{u"bold ", Bold()}, {u"lined ", Lined()}, {u"back{slash}\\ here", QTextCharFormat()}});
        c.insertBlock();
        c.insertText(QString::fromUtf16(u"tab\there\u2028next line"));
    });
    // About 2,500 characters, well over the 256 bytes a line may have, so the breaks the writer
    // puts in must neither split a word nor join two.
    QTest::newRow("a long paragraph broken into lines") << Builder([](QTextDocument &d) {
        QString text;
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("word%1 ").arg(i);
        QTextCursor(&d).insertText(text);
    });
    // The link's address is not part of the document's plain text, so the words match only if
    // unrtf shows the link's text without its target. The merged cells have to come out in the
    // order of the plain text.
    QTest::newRow("table and link") << Builder([](QTextDocument &d) {
        QTextCursor c(&d);
        c.insertText(QStringLiteral("Above"));
        InsertMergedTable(c);
        c.movePosition(QTextCursor::End);
        InsertRuns(c, {{u"see ", QTextCharFormat()},
                       {u"linked text", Link(QStringLiteral("https://example.org/"))}});
    });
}

void TestRtfWriter::unrtfReadsTheWords()
{
    QFETCH(Builder, build);
    QTextDocument document;
    Prepare(document);
    build(document);
    QString failure;
    const QStringList words = UnrtfWords(WriteRtf(document), &failure);
    // Checked first, since after a failure the word list is empty and the comparison would hide
    // the reason.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The words are compared in order but without regard to the spacing or line breaks between
    // them. Joining them makes a mismatch readable as text.
    QCOMPARE(words.join(u' '), CorpusWords::Words(document.toPlainText()).join(u' '));
}

void TestRtfWriter::fragment()
{
    QTextDocument document;
    Prepare(document);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("skip "));
    cursor.insertText(QStringLiteral("taken"), Bold());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("second tail"));

    QTextCursor selection(&document);
    // Position 5 lies just after "skip ". Setting it without KeepAnchor moves the anchor along,
    // and the next call then extends the selection from there.
    selection.setPosition(5);
    // An index in the plain text serves as a document position here because the break between the
    // two paragraphs counts as one character in both. The selection runs from 5 to 17, ending
    // after "second".
    selection.setPosition(document.toPlainText().indexOf(QStringLiteral(" tail")),
                          QTextCursor::KeepAnchor);
    const QByteArray rtf = WriteRtf(QTextDocumentFragment(selection));
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    const QByteArray body = Body(rtf);
    // The first paragraph is cut at its start but still ends with \par, and the second keeps its
    // alignment although only part of it is selected.
    QVERIFY2(body.contains("\\b\\i taken\\par\r\n"), body.constData());
    QVERIFY2(body.contains("\\pard\\qc second"), body.constData());
    QVERIFY2(!body.contains("skip") && !body.contains("tail"), body.constData());
}

void TestRtfWriter::selectionKeepsPictures()
{
    QTextDocument document;
    Prepare(document);
    const QByteArray png = ImageFile("PNG", QSize(5, 5));
    // The document's text holds only the picture's name; its bytes are a resource of the document.
    // Writing from a cursor has to find them there, and the test expects them unchanged, shown at
    // 5 * 15 = 75 twips.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), png);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    QTextImageFormat image;
    image.setName(QStringLiteral("pic"));
    cursor.insertImage(image);
    cursor.insertText(QStringLiteral("b"));
    cursor.select(QTextCursor::Document);

    const QByteArray rtf = WriteRtf(cursor);
    QVERIFY2(
        rtf.contains("{\\pict\\pngblip\\picw5\\pich5\\picwgoal75\\pichgoal75\r\n" + Hex(png) + "}"),
        rtf.constData());
}

void TestRtfWriter::largeDocument()
{
    QTextDocument document;
    Prepare(document);
    QTextCursor cursor(&document);
    QTextCharFormat formats[4];
    formats[1].setFontWeight(QFont::Bold);
    formats[2].setForeground(QColor(10, 20, 30));
    formats[3].setFontFamilies({QStringLiteral("Courier New")});
    formats[3].setFontPointSize(9);
    for (int i = 0; i < 30000; ++i) {
        // A new document already has one empty paragraph. A block inserted for i = 0 as well would
        // add one to the count of \par below.
        if (i > 0)
            cursor.insertBlock();
        // The two runs of a paragraph use neighbouring formats, so the format changes in the
        // middle of each. The second format of paragraph i is also the first of paragraph i + 1,
        // so it carries on across the paragraph's end.
        cursor.insertText(QStringLiteral("Paragraph %1 with ").arg(i), formats[i % 4]);
        cursor.insertText(QString::fromUtf16(u"f\u00f6rmatted words \u20ac"), formats[(i + 1) % 4]);
    }
    QTextTable *table = cursor.insertTable(2000, 5);
    for (int row = 0; row < 2000; ++row) {
        for (int column = 0; column < 5; ++column)
            table->cellAt(row, column)
                .firstCursorPosition()
                .insertText(QString::number(row * 5 + column));
    }

    QElapsedTimer timer;
    // Started after the document is built, so only the writing is timed. The time is logged and
    // has no limit that could fail the test.
    timer.start();
    const QByteArray rtf = WriteRtf(document);
    qInfo("Wrote %lld bytes in %lld ms", static_cast<long long>(rtf.size()),
          static_cast<long long>(timer.elapsed()));
    QCOMPARE(rtf.count("\\row\r\n"), 2000);
    // 2000 rows of 5 cells. The paragraph in a cell ends with \cell instead of \par, so the table
    // adds nothing to the next count.
    QCOMPARE(rtf.count("\\cell\r\n"), 10000);
    QCOMPARE(rtf.count("\\par\r\n"), 30001); // and the paragraph after the table
    QVERIFY(rtf.contains(" 29999 with "));
    // The last cell holds 1999 * 5 + 4 = 9999 and is followed directly by the end of its row.
    QVERIFY(rtf.contains(" 9999\\cell\r\n\\row\r\n"));
}

// Supplies main() with the application object that fonts and text documents need. The class is
// declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
