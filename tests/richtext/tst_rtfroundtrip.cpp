/*
 * Builds documents from seeds, sends them through WriteRtf and ReadRtf, and compares the two
 * sides. DocumentMaker draws the content from one generator, so the order of its calls decides
 * what a seed yields. Paragraphs flattens a document into places, format keys and joined runs,
 * using BlockKey and CharKey, and FirstDifference walks two such lists until something differs.
 * The seeded test and the corpus test both end by writing the document they read and comparing the
 * bytes. A last test checks the comparison itself on small hand-made documents.
 */
#include "corpuswords.h"
#include "rtfreader.h"
#include "rtfwriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

/*
 * Documents made from a seed, written as RTF and read back: the text and
 * every format the reader keeps must come back run by run, and writing what
 * was read must give the same file again. A failure names the seed and the
 * first difference.
 */

namespace {

/** Makes one random document from a seeded generator. */
class DocumentMaker
{
public:
    // Between, Chance and Pick all draw from this one generator, so adding, removing or moving a
    // draw changes what the later ones give for the same seed.
    explicit DocumentMaker(quint32 seed) : m_random(seed) {}

    void Fill(QTextDocument &document)
    {
        document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
        // Must be set before the first FillParagraph, because InsertPicture stores its image data
        // through this pointer.
        m_document = &document;
        QTextCursor cursor(&document);
        const int paragraphs = Between(1, 12);
        for (int i = 0; i < paragraphs; ++i) {
            // A new QTextDocument already holds one block. The first pass formats that block
            // instead of inserting one, which would leave an extra empty paragraph at the top, and
            // it never asks for a page break.
            if (i > 0)
                cursor.insertBlock(BlockFormat(true));
            else
                cursor.setBlockFormat(BlockFormat(false));
            FillParagraph(cursor);
            // A picture takes one character in the block's text, so a paragraph holding only
            // pictures counts as not empty here.
            if (Chance(12) && !cursor.block().text().isEmpty()) {
                InsertTable(cursor);
                // Inserting the table leaves the cursor in its first cell. Moving to the end
                // reaches the block after the table; without this the next paragraph's text would
                // land inside the cell.
                cursor.movePosition(QTextCursor::End);
                cursor.setBlockFormat(BlockFormat(false));
                FillParagraph(cursor);
            }
        }
    }

private:
    // Both ends are included: bounded() leaves out its upper end, hence the + 1. Between(1, 12)
    // calls bounded(1, 13) and gives 1 to 12.
    int Between(int low, int high) { return int(m_random.bounded(low, high + 1)); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    // N comes from the array itself, so a new entry is picked without other changes, and an entry
    // listed twice is twice as likely.
    template <typename T, size_t N> const T &Pick(const T (&items)[N])
    {
        return items[m_random.bounded(int(N))];
    }

    QTextBlockFormat BlockFormat(bool mayBreakPage)
    {
        QTextBlockFormat format;
        // Left appears twice, so it comes up in about two of five paragraphs.
        static constexpr Qt::Alignment alignments[] = {
            Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        format.setAlignment(Pick(alignments));
        if (Chance(40))
            format.setLeftMargin(Between(0, 80));
        if (Chance(20))
            format.setRightMargin(Between(0, 40));
        // A negative value makes a hanging first line. It is drawn apart from the left margin, so
        // it can also reach past a margin of 0.
        if (Chance(30))
            format.setTextIndent(Between(-20, 40));
        if (Chance(30))
            format.setTopMargin(Between(0, 20));
        if (Chance(30))
            format.setBottomMargin(Between(0, 20));
        if (Chance(25)) {
            QList<QTextOption::Tab> tabs;
            static constexpr QTextOption::TabType types[] = {
                QTextOption::LeftTab, QTextOption::RightTab, QTextOption::CenterTab,
                QTextOption::DelimiterTab};
            // Each tab is placed 10 to 120 beyond the one before, so positions rise and never
            // repeat: steps of 30 and 50 give tabs at 30 and 80.
            int position = 0;
            for (int i = Between(1, 4); i > 0; --i) {
                position += Between(10, 120);
                QTextOption::Tab tab(position, Pick(types));
                if (tab.type == QTextOption::DelimiterTab)
                    tab.delimiter = QLatin1Char('.');
                tabs.append(tab);
            }
            format.setTabPositions(tabs);
        }
        // When mayBreakPage is false, Chance is not called and no number is drawn.
        if (mayBreakPage && Chance(8))
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return format;
    }

    QTextCharFormat CharFormat()
    {
        QTextCharFormat format;
        static const QString families[] = {
            QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
            QStringLiteral("Courier New"), QString::fromUtf16(u"Caf\u00e9 Sans")};
        format.setFontFamilies({Pick(families)});
        // Sizes run from 6 to 24 points in half-point steps, for example 25 / 2.0 = 12.5. RTF
        // counts font size in half points, so each of these can be written exactly.
        format.setFontPointSize(Between(12, 48) / 2.0);
        if (Chance(30))
            format.setFontWeight(QFont::Bold);
        if (Chance(30))
            format.setFontItalic(true);
        if (Chance(20))
            format.setFontUnderline(true);
        if (Chance(15))
            format.setFontStrikeOut(true);
        if (Chance(10))
            format.setVerticalAlignment(Chance(50) ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
        if (Chance(30))
            format.setForeground(QColor(Between(0, 255), Between(0, 255), Between(0, 255)));
        if (Chance(15))
            format.setBackground(QColor(Between(0, 255), Between(0, 255), Between(0, 255)));
        if (Chance(10)) {
            // CharKey reports a link only when the anchor flag and a non-empty address are both
            // present, so both are set.
            format.setAnchor(true);
            format.setAnchorHref(QStringLiteral("https://example.org/page%1?q=%2")
                                     .arg(Between(1, 5))
                                     .arg(Between(1, 9)));
        }
        return format;
    }

    QString Text()
    {
        // Each piece has room for two UTF-16 units and the ending zero, which the characters
        // beyond U+FFFF need as surrogate pairs. Backslash and braces are RTF syntax and must be
        // escaped. No piece is a paragraph separator, so inserted text stays in its block; U+2028
        // only breaks the line.
        static constexpr char16_t pieces[][3] = {
            u"a",      u"b",      u"Z",          u"0",         u" ",      u" ",
            u"\\",     u"{",      u"}",          u";",         u".",      u"\t",
            u"\u2028", u"\u00e9", u"\u00df",     u"\u00a0",    u"\u20ac", u"\u201c",
            u"\u4e2d", u"\u0416", u"\U0001F600", u"\U0001D11E"};
        QString text;
        for (int i = Between(1, 20); i > 0; --i)
            text += QString::fromUtf16(Pick(pieces));
        return text;
    }

    void FillParagraph(QTextCursor &cursor)
    {
        if (Chance(5))
            return; // an empty paragraph now and then
        // Neighbouring runs may happen to draw the same format; Paragraphs joins them on both
        // sides, so this does no harm to the comparison.
        for (int runs = Between(1, 6); runs > 0; --runs) {
            if (Chance(8))
                InsertPicture(cursor);
            else
                cursor.insertText(Text(), CharFormat());
        }
    }

    void InsertPicture(QTextCursor &cursor)
    {
        // Pixel size and shown size are drawn separately: a picture of 5 by 3 pixels may be shown
        // at 120 by 40.
        QImage image(Between(1, 12), Between(1, 12), QImage::Format_RGB32);
        image.fill(QColor(Between(0, 255), Between(0, 255), Between(0, 255)));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, Chance(50) ? "PNG" : "JPEG");
        // The counter keeps names apart within a document; a repeated name would replace the
        // earlier picture's data. CharKey leaves the name out, so the reader may choose its own.
        const QString name = QStringLiteral("picture%1").arg(++m_pictures);
        // The encoded bytes are stored, not the decoded image. CharKey hashes these bytes, so a
        // picture that was decoded and encoded anew on the way would normally count as different.
        m_document->addResource(QTextDocument::ImageResource, QUrl(name), bytes);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(Between(4, 200));
        format.setHeight(Between(4, 200));
        cursor.insertImage(format);
    }

    void InsertTable(QTextCursor &cursor)
    {
        const int rows = Between(1, 4);
        const int columns = Between(1, 4);
        QTextTableFormat format;
        QList<QTextLength> widths;
        // Column widths, like the cell backgrounds set below, are not in the keys Paragraphs
        // builds. If reading loses them, only the comparison of the two files' bytes can show it.
        for (int c = 0; c < columns; ++c)
            widths.append(QTextLength(QTextLength::FixedLength, Between(20, 150)));
        format.setColumnWidthConstraints(widths);
        QTextTable *table = cursor.insertTable(rows, columns, format);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                cell.insertText(Text(), CharFormat());
                if (Chance(15)) {
                    cell.insertBlock();
                    cell.insertText(Text(), CharFormat());
                }
                if (Chance(15)) {
                    // Starts from the cell's present format, so its other properties survive when
                    // the changed format is set back.
                    QTextTableCellFormat shaded = table->cellAt(r, c).format().toTableCellFormat();
                    shaded.setBackground(QColor(Between(0, 255), Between(0, 255), Between(0, 255)));
                    table->cellAt(r, c).setFormat(shaded);
                }
            }
        }
        // Merging comes after the loops, which count on one separate cell at each row and column.
        // The spans are limited to what remains of the table: with 4 rows and row 2 chosen, the
        // height is 1 or 2.
        if (Chance(50) && (rows > 1 || columns > 1)) {
            const int row = Between(0, rows - 1);
            const int column = Between(0, columns - 1);
            table->mergeCells(row, column, Between(1, rows - row), Between(1, columns - column));
        }
    }

    QRandomGenerator m_random;
    // Not owned; points at the document given to Fill.
    QTextDocument *m_document = nullptr;
    int m_pictures = 0;
};

QString Color(const QBrush &brush)
{
    // An unset brush still reports black as its color, so its style is checked first; otherwise
    // "no color" and real black would compare as equal.
    return brush.style() == Qt::NoBrush ? QStringLiteral("none") : brush.color().name();
}

// The formats the reader keeps, as words, so two documents compare as texts.
QString CharKey(const QTextDocument &document, const QTextCharFormat &format)
{
    // A picture is known by its shown size and the hash of its data alone; font, colors and link
    // of its format are not compared.
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        const QByteArray data =
            document.resource(QTextDocument::ImageResource, QUrl(image.name())).toByteArray();
        return QStringLiteral("picture %1x%2 %3")
            .arg(image.width())
            .arg(image.height())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex()));
    }
    // A missing family or size is replaced by the document's default, so a run that states Arial
    // 12 equals one that leaves both to a default of Arial 12.
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? document.defaultFont().family() : families.first();
    const double size =
        format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
    QString key = QStringLiteral("%1 %2pt").arg(family).arg(size);
    // DemiBold and heavier weights all count as bold, so a change between them is not a
    // difference.
    if (format.fontWeight() >= QFont::DemiBold)
        key += QStringLiteral(" bold");
    if (format.fontItalic())
        key += QStringLiteral(" italic");
    if (format.fontUnderline())
        key += QStringLiteral(" underline");
    if (format.fontStrikeOut())
        key += QStringLiteral(" strike");
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        key += QStringLiteral(" super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        key += QStringLiteral(" sub");
    key += QStringLiteral(" fg ") + Color(format.foreground()) + QStringLiteral(" bg ") +
           Color(format.background());
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        key += QStringLiteral(" link ") + format.anchorHref();
    return key;
}

QString BlockKey(const QTextBlockFormat &format)
{
    // Qt::AlignLeading has the same value as Qt::AlignLeft, so clearing it turns left into 0,
    // while right gives 2, centered 4 and justified 8.
    QString key = QStringLiteral("align %1 margins %2 %3 %4 %5 indent %6")
                      .arg(int(format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignLeading))
                      .arg(format.leftMargin())
                      .arg(format.rightMargin())
                      .arg(format.topMargin())
                      .arg(format.bottomMargin())
                      .arg(format.textIndent());
    // Position and type are compared, but not the delimiter character.
    for (const QTextOption::Tab &tab : format.tabPositions())
        key += QStringLiteral(" tab %1/%2").arg(tab.position).arg(int(tab.type));
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        key += QStringLiteral(" page break");
    return key;
}

struct Run
{
    QString text;
    QString key;
};

// where tells the place, either body text or a table cell with its span, so a paragraph that left
// its cell is noticed even if its text and format are intact.
struct Paragraph
{
    QString where;
    QString key;
    QList<Run> runs;
};

// The document's paragraphs in order, table cells included, each with its
// runs; runs of the same format are joined, however the fragments fell.
QList<Paragraph> Paragraphs(const QTextDocument &document)
{
    QList<Paragraph> paragraphs;
    int tables = 0;
    const QTextTable *lastTable = nullptr;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Paragraph paragraph;
        const QTextCursor at(block);
        if (const QTextTable *table = at.currentTable()) {
            // Tables are numbered from 1 as the walk meets a new table pointer; the many blocks of
            // one table share its number.
            if (table != lastTable)
                ++tables;
            lastTable = table;
            const QTextTableCell cell = table->cellAt(at);
            paragraph.where = QStringLiteral("table %1 (%2x%3) cell %4,%5 span %6x%7")
                                  .arg(tables)
                                  .arg(table->rows())
                                  .arg(table->columns())
                                  .arg(cell.row())
                                  .arg(cell.column())
                                  .arg(cell.rowSpan())
                                  .arg(cell.columnSpan());
            paragraph.key = BlockKey(block.blockFormat());
            // Page breaks are not compared inside tables. The removed words must match what
            // BlockKey appends, leading space included.
            paragraph.key.remove(QStringLiteral(" page break"));
        } else {
            paragraph.where = QStringLiteral("text");
            paragraph.key = BlockKey(block.blockFormat());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString key = CharKey(document, fragment.charFormat());
            // Fragments "ab" and "c" with equal keys become one run "abc". Two equal pictures in a
            // row also join, but their two placeholder characters still show how many there were.
            if (!paragraph.runs.isEmpty() && paragraph.runs.last().key == key)
                paragraph.runs.last().text += fragment.text();
            else
                paragraph.runs.append({fragment.text(), key});
        }
        paragraphs.append(paragraph);
    }
    return paragraphs;
}

// The first difference between two documents in words, empty when there is none.
QString FirstDifference(const QTextDocument &expected, const QTextDocument &got)
{
    const QList<Paragraph> want = Paragraphs(expected);
    const QList<Paragraph> have = Paragraphs(got);
    // Only the paragraphs both sides have are compared here. The counts are checked last, so a
    // difference in content is named before a mere difference in number.
    for (qsizetype i = 0; i < std::min(want.size(), have.size()); ++i) {
        const Paragraph &a = want.at(i);
        const Paragraph &b = have.at(i);
        const QString at = QStringLiteral("paragraph %1 (%2)").arg(i).arg(a.where);
        if (a.where != b.where)
            return at + QStringLiteral(": read back in ") + b.where;
        if (a.key != b.key)
            return at + QStringLiteral(": paragraph format\n  wrote: ") + a.key +
                   QStringLiteral("\n  read:  ") + b.key;
        // Goes up to the longer list, with an empty run standing in on the shorter side, so a lost
        // or added run is reported with its text and format.
        for (qsizetype r = 0; r < std::max(a.runs.size(), b.runs.size()); ++r) {
            const Run none;
            const Run &x = r < a.runs.size() ? a.runs.at(r) : none;
            const Run &y = r < b.runs.size() ? b.runs.at(r) : none;
            if (x.text != y.text || x.key != y.key) {
                // The four strings go into one arg() call, which fills them in a single pass. In
                // chained calls, a "%4" inside the document's text would be taken for a place to
                // fill.
                return at + QStringLiteral(", run %1\n  wrote: \"%2\" %3\n  read:  \"%4\" %5")
                                .arg(r)
                                .arg(x.text, x.key, y.text, y.key);
            }
        }
    }
    if (want.size() != have.size())
        return QStringLiteral("%1 paragraphs written, %2 read back")
            .arg(want.size())
            .arg(have.size());
    return {};
}

// Keeps a failing seed's file for a look, and says where.
QString Kept(const QByteArray &rtf, quint32 seed)
{
    QFile file(QDir::temp().filePath(QStringLiteral("rtfroundtrip-seed-%1.rtf").arg(seed)));
    // If the file can't be opened or fully written, the result is empty and the failure message
    // simply lacks the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return {};
    return QStringLiteral("\n  (file kept as %1)").arg(file.fileName());
}

} // namespace

// Qt Test pairs each test with the _data slot of the same name and runs it once for each row, so
// the names must stay matched.
class TestRtfRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void corpusFiles_data();
    void corpusFiles();
    void comparisonFindsDifferences();
};

void TestRtfRoundTrip::roundTrip_data()
{
    QTest::addColumn<quint32>("seed");
    // The row name lets a single failing seed be run alone.
    for (quint32 seed = 1; seed <= 300; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestRtfRoundTrip::roundTrip()
{
    QFETCH(quint32, seed);
    QTextDocument written;
    DocumentMaker(seed).Fill(written);
    const QByteArray rtf = WriteRtf(written);

    QTextDocument read;
    // CharKey falls back on the document's default font, so both sides need the same one, or runs
    // without their own family or size could seem changed.
    read.setDefaultFont(written.defaultFont());
    const DocumentReadResult result = ReadRtf(rtf, read);
    QVERIFY2(result.ok, qPrintable(result.error));
    // Generated documents contain only what the reader is expected to keep, so anything reported
    // as dropped fails the test before the comparison starts.
    QVERIFY2(!result.dropped, qPrintable(DroppedContentNames(result.dropped).join(u',')));
    const QString difference = FirstDifference(written, read);
    if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1: ").arg(seed) + difference + Kept(rtf, seed)));

    // What was read is written as the same file again.
    const QByteArray again = WriteRtf(read);
    if (again != rtf) {
        // Finds the first differing byte. If one file is the beginning of the other, this stops at
        // the shorter one's length.
        qsizetype at = 0;
        while (at < rtf.size() && at < again.size() && rtf.at(at) == again.at(at))
            ++at;
        // Shows up to 100 bytes from 40 before the difference: at byte 500 the excerpt starts at
        // 460, at byte 25 it starts at 0.
        QFAIL(qPrintable(
            QStringLiteral(
                "seed %1: the second file differs at byte %2:\n  first:  %3\n  second: %4")
                .arg(seed)
                .arg(at)
                .arg(QString::fromLatin1(rtf.mid(std::max<qsizetype>(0, at - 40), 100)),
                     QString::fromLatin1(again.mid(std::max<qsizetype>(0, at - 40), 100))) +
            Kept(rtf, seed)));
    }
}

void TestRtfRoundTrip::corpusFiles_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = CorpusWords::Files(QStringLiteral("rtf"), QStringLiteral(".rtf"));
    // Without corpus files the test is skipped, not failed.
    if (files.isEmpty())
        QSKIP("The corpus of other programs' files is not beside the project (LATTICA_CORPUS).");
    for (const QString &path : files)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestRtfRoundTrip::corpusFiles()
{
    // Other programs' files, read and written: what the reader kept comes back.
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    QTextDocument first;
    first.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    // Only ok is required, not an empty dropped. The reference is what this first reading kept, so
    // content lost here is not counted as a difference.
    QVERIFY(ReadRtf(file.readAll(), first).ok);
    const QByteArray rtf = WriteRtf(first);
    QTextDocument second;
    second.setDefaultFont(first.defaultFont());
    QVERIFY(ReadRtf(rtf, second).ok);
    const QString difference = FirstDifference(first, second);
    if (!difference.isEmpty())
        QFAIL(qPrintable(QFileInfo(path).fileName() + QStringLiteral(": ") + difference));
    QCOMPARE(WriteRtf(second), rtf);
}

void TestRtfRoundTrip::comparisonFindsDifferences()
{
    // The comparison itself must see a changed format, a changed text and an extra paragraph.
    QTextDocument base;
    DocumentMaker(7).Fill(base);
    // A document with mixed content must equal itself, or the differences found below would prove
    // nothing.
    QVERIFY(FirstDifference(base, base).isEmpty());

    QTextDocument plain;
    plain.setDefaultFont(base.defaultFont());
    QTextCursor(&plain).insertText(QStringLiteral("a"));
    QTextDocument bold;
    bold.setDefaultFont(base.defaultFont());
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    QTextCursor(&bold).insertText(QStringLiteral("a"), format);
    // Text and font are the same on both sides, so the word can only come from the bold run's key.
    QVERIFY(FirstDifference(plain, bold).contains(QStringLiteral("bold")));

    QTextDocument other;
    other.setDefaultFont(base.defaultFont());
    QTextCursor(&other).insertText(QStringLiteral("b"));
    QVERIFY(FirstDifference(plain, other).contains(QStringLiteral("\"b\"")));

    QTextDocument two;
    two.setDefaultFont(base.defaultFont());
    QTextCursor twoCursor(&two);
    twoCursor.insertText(QStringLiteral("a"));
    twoCursor.insertBlock();
    // The first paragraphs are equal, so the comparison gets past its loop and reports the counts.
    // The extra paragraph is empty and has no runs to give it away.
    QCOMPARE(FirstDifference(plain, two), QStringLiteral("1 paragraphs written, 2 read back"));
}

// Creates the application object that fonts and text documents rely on. The moc output is included
// after it because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestRtfRoundTrip)
#include "tst_rtfroundtrip.moc"
