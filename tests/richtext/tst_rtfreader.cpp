#include "rtfproperties.h"
#include "rtfreader.h"
#include "texttables.h"
#include "twips.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// A guard case that takes longer than this has gone quadratic or hangs.
constexpr int GuardMilliseconds = 20000;

QByteArray Rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi " + body + "}";
}

// Every block of the document, tables' cells included, one a line.
QString BlockTexts(const QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text());
    return blocks.join(QLatin1Char('\n'));
}

// The format of the first character of the first occurrence of "X".
QTextCharFormat FormatOfX(QTextDocument &document)
{
    const QTextCursor found = document.find(QStringLiteral("X"), 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return {};
    QTextCursor at(&document);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

QTextBlockFormat BlockFormatOfX(QTextDocument &document)
{
    const QTextCursor found = document.find(QStringLiteral("X"), 0, QTextDocument::FindCaseSensitively);
    return found.isNull() ? QTextBlockFormat() : found.block().blockFormat();
}

// The tables of the text, each by its first band (a big table comes in bands).
QList<QTextTable *> Tables(QTextDocument &document)
{
    QList<QTextTable *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame); table && !TextTables::ContinuesTable(*table))
            tables.append(table);
    }
    return tables;
}

// "a|b;c|d": cells by row; a cell's paragraphs joined by "/".
QString CellTexts(const QTextTable *table)
{
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue; // covered by a merged cell
            QStringList paragraphs;
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                paragraphs.append(it.currentBlock().text());
            cells.append(paragraphs.join(QLatin1Char('/')));
        }
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows.join(QLatin1Char(';'));
}

QByteArray ImageBytes(const char *format, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The image formats in the document, in order.
QList<QTextImageFormat> Images(const QTextDocument &document)
{
    QList<QTextImageFormat> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                images.append(format.toImageFormat());
        }
    }
    return images;
}

QString Tabs(const QList<QTextOption::Tab> &tabs)
{
    QStringList parts;
    for (const QTextOption::Tab &tab : tabs) {
        const char kind = tab.type == QTextOption::LeftTab ? 'L'
                          : tab.type == QTextOption::RightTab ? 'R'
                          : tab.type == QTextOption::CenterTab ? 'C'
                                                               : 'D';
        parts.append(QString::number(tab.position) + QLatin1Char(kind));
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT
private slots:
    void notRtf_data();
    void notRtf();
    void text_data();
    void text();
    void unicode_data();
    void unicode();
    void codePages_data();
    void codePages();
    void fontNameInItsCodePage();
    void charFormat_data();
    void charFormat();
    void documentDefaultFont();
    void blockFormat_data();
    void blockFormat();
    void pageBreak();
    void page();
    void tables_data();
    void tables();
    void tableMeasures();
    void tableCellFormats();
    void mergedCells_data();
    void mergedCells();
    void tablesApart();
    void pictures_data();
    void pictures();
    void dropped_data();
    void dropped();
    void encoding();
    void guards_data();
    void guards();
    void manyMerges();
    void crashers_data();
    void crashers();
    void largeDocument();
};

void TestRtfReader::notRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("plain text") << QByteArray("hello {\\rtf1 x}") << false;
    QTest::newRow("other word") << QByteArray("{\\rtx1 x}") << false;
    QTest::newRow("brace only") << QByteArray("{") << false;
    QTest::newRow("white space first") << QByteArray(" \r\n\t{\\rtf1 x}") << true;
    QTest::newRow("byte-order mark first") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << true;
    QTest::newRow("header only") << QByteArray("{\\rtf") << true;
}

void TestRtfReader::notRtf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    const DocumentReadResult result = ReadRtf(bytes, document);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.error, ok ? QString() : QStringLiteral("This is not an RTF file."));
    QVERIFY(!document.toPlainText().contains(QStringLiteral("old text")));
    if (!ok)
        QVERIFY(document.isEmpty());
}

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paragraphs") << Rtf("one\\par two\\par") << QStringLiteral("one\ntwo");
    QTest::newRow("last paragraph without mark") << Rtf("one\\par two") << QStringLiteral("one\ntwo");
    QTest::newRow("empty paragraph kept") << Rtf("a\\par\\par b\\par") << QStringLiteral("a\n\nb");
    QTest::newRow("line and tab") << Rtf("a\\line b\\tab c") << QStringLiteral("a\u2028b\tc");
    QTest::newRow("escaped specials") << Rtf("\\\\ \\{ \\}") << QStringLiteral("\\ { }");
    QTest::newRow("space ends a word") << Rtf("\\b bold\\b0  x") << QStringLiteral("bold x");
    QTest::newRow("line ends of the file are nothing") << Rtf("a\r\nb\nc") << QStringLiteral("abc");
    QTest::newRow("backslash line end is a paragraph") << Rtf("a\\\nb") << QStringLiteral("a\nb");
    QTest::newRow("symbols") << Rtf("\\~\\_\\-\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote")
                             << QStringLiteral("\u00A0\u2011\u00AD\u2014\u2013\u2022\u2018\u2019\u201C\u201D");
    QTest::newRow("tables of the header are no text")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}body}")
        << QStringLiteral("body");
    QTest::newRow("unknown starred destination") << Rtf("a{\\*\\unknown hidden {\\b deeper}}b") << QStringLiteral("ab");
    QTest::newRow("unknown plain word is ignored") << Rtf("a\\notaword b") << QStringLiteral("ab");
    QTest::newRow("list tables skipped, list text kept")
        << Rtf("{\\*\\listtable{\\list{\\listlevel{\\leveltext \\'02\\'00.;}}}}{\\listoverridetable{\\listoverride\\ls1}}"
               "{\\listtext 1.\\tab}One\\par{\\pntext \\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}Two")
        << QStringLiteral("1.\tOne\n\u00B7\tTwo");
    QTest::newRow("bin skipped by its length") << Rtf("a\\bin5 {}}\\{b") << QStringLiteral("ab");
    QTest::newRow("bin longer than the file") << QByteArray("{\\rtf1 a\\bin999 xyz") << QStringLiteral("a");
    QTest::newRow("bin without length") << Rtf("a\\bin b") << QStringLiteral("ab");
    QTest::newRow("hyperlink field result")
        << Rtf("{\\field{\\*\\fldinst{HYPERLINK \"http://x.org\"}}{\\fldrslt{link}}} after")
        << QStringLiteral("link after");
    QTest::newRow("other field result") << Rtf("page {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}")
                                        << QStringLiteral("page 3");
    QTest::newRow("footnote marks numbered, bodies left out")
        << Rtf("a.\\chftn{\\footnote \\chftn note one} b\\chftn{\\footnote two}") << QStringLiteral("a.1 b2");
    QTest::newRow("page break ends the paragraph") << Rtf("a\\page b") << QStringLiteral("a\nb");
    QTest::newRow("page break then paragraph mark") << Rtf("a\\page\\par b") << QStringLiteral("a\nb");
    QTest::newRow("groups restore") << Rtf("{\\b a}b{{c}}") << QStringLiteral("abc");
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 a} b{c}") << QStringLiteral("a");
    QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 a}}}") << QStringLiteral("a");
    QTest::newRow("cut short") << QByteArray("{\\rtf1 {\\b a\\par b") << QStringLiteral("a\nb");
    QTest::newRow("cut short in an escape") << QByteArray("{\\rtf1 a\\'") << QStringLiteral("a");
    QTest::newRow("cut short after a backslash") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
    QTest::newRow("broken hex escape") << Rtf("a\\'zzb\\'4") << QStringLiteral("azzb\u0004").remove(QChar(4));
    QTest::newRow("raw Windows-1252 bytes") << Rtf("caf\xE9") << QStringLiteral("caf\u00E9");
    QTest::newRow("raw UTF-8 bytes") << Rtf("caf\xC3\xA9 \\'e9") << QStringLiteral("caf\u00E9 \u00E9");
    QTest::newRow("control characters dropped") << Rtf("a\\'01\\'1f\\u0?b\\u8233?c")
                                                << QStringLiteral("ab\u2028c");
    QTest::newRow("document marks kept out") << Rtf("a\\u-560?\\u-559?\\u-4?b")
                                             << QStringLiteral("a\uFFFD\uFFFD\uFFFDb");
    QTest::newRow("section break ends a paragraph") << Rtf("a\\sect b") << QStringLiteral("a\nb");
    QTest::newRow("upr keeps its plain text once") << Rtf("{\\upr{a}{\\*\\ud{\\u945?}}}b") << QStringLiteral("ab");
    QTest::newRow("object result read")
        << Rtf("{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result shown}}")
        << QStringLiteral("shown");
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument document;
    const DocumentReadResult result = ReadRtf(rtf, document);
    QVERIFY(result.ok);
    QCOMPARE(BlockTexts(document), expected);
}

void TestRtfReader::unicode_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one fallback character") << Rtf("\\u8364?x") << QStringLiteral("\u20ACx");
    QTest::newRow("fallback as an escape") << Rtf("\\u8364\\'80x") << QStringLiteral("\u20ACx");
    QTest::newRow("uc0") << Rtf("\\uc0\\u8364 x") << QStringLiteral("\u20ACx");
    QTest::newRow("uc2 over escapes") << Rtf("\\uc2\\u8364\\'80\\'80x") << QStringLiteral("\u20ACx");
    QTest::newRow("uc2 over text") << Rtf("{\\uc2\\u228\\'E8a}b") << QStringLiteral("\u00E4b");
    QTest::newRow("uc in a group only") << Rtf("{\\uc2 \\u228 ab}\\u228 ab") << QStringLiteral("\u00E4\u00E4b");
    QTest::newRow("negative number") << Rtf("\\u-3913?") << QStringLiteral("\uF0B7");
    QTest::newRow("surrogate pair") << Rtf("\\u-10179?\\u-9047?") << QString::fromUcs4(U"\U0001F4A9");
    QTest::newRow("lone high surrogate") << Rtf("\\u-10179?x") << QStringLiteral("\uFFFDx");
    QTest::newRow("lone low surrogate") << Rtf("x\\u-9047?") << QStringLiteral("x\uFFFD");
    QTest::newRow("group end stops the skip") << Rtf("{\\u8364}x") << QStringLiteral("\u20ACx");
    QTest::newRow("a control word is one fallback") << Rtf("\\u8364\\emdash x") << QStringLiteral("\u20ACx");
    QTest::newRow("beyond 16 bits") << Rtf("\\u70000?") << QStringLiteral("\uFFFD");
}

void TestRtfReader::unicode()
{
    text();
}

void TestRtfReader::codePages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1252") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e9\\'80\\'93}") << QStringLiteral("\u00E9\u20AC\u201C");
    QTest::newRow("no page is 1252") << QByteArray("{\\rtf1 \\'e9\\'80}") << QStringLiteral("\u00E9\u20AC");
    QTest::newRow("10000 Mac Roman") << QByteArray("{\\rtf1\\ansi\\ansicpg10000 \\'8e\\'d2\\'d3}")
                                     << QStringLiteral("\u00E9\u201C\u201D");
    QTest::newRow("mac") << QByteArray("{\\rtf1\\mac \\'8e}") << QStringLiteral("\u00E9");
    QTest::newRow("932 pairs") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'83\\'41}")
                               << QStringLiteral("\u3042\u30A2");
    QTest::newRow("932 plain trail byte") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'83A}") << QStringLiteral("\u30A2");
    QTest::newRow("936 pairs") << QByteArray("{\\rtf1\\ansi\\ansicpg936 2023\\'c4\\'ea}") << QStringLiteral("2023\u5E74");
    QTest::newRow("charset overrides ansicpg")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset128 Gothic;}}"
                      "\\f1\\'82\\'a0\\f0\\'e9}")
        << QStringLiteral("\u3042\u00E9");
    QTest::newRow("charset in a group")
        << QByteArray("{\\rtf1\\ansicpg1252{\\fonttbl{\\f0 A;}{\\f1\\fcharset134 B;}}{\\f1\\'c4\\'ea}\\'e9}")
        << QStringLiteral("\u5E74\u00E9");
    QTest::newRow("default charset follows ansicpg")
        << QByteArray("{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 X;}}\\f0\\'c0}") << QStringLiteral("\u0410");
    QTest::newRow("font code page") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1253 G;}}\\f0\\'e1}") << QStringLiteral("\u03B1");
    QTest::newRow("unknown page falls back") << QByteArray("{\\rtf1\\ansicpg99999 \\'e9}") << QStringLiteral("\u00E9");
    QTest::newRow("unknown charset follows ansicpg")
        << QByteArray("{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset250 X;}}\\f0\\'c0}") << QStringLiteral("\u0410");
    QTest::newRow("unsupported johab falls back")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset130 J;}}\\f0\\'e9}") << QStringLiteral("\u00E9");
    QTest::newRow("bad font index uses the document page")
        << QByteArray("{\\rtf1\\ansicpg936{\\fonttbl{\\f0\\fcharset134 A;}}\\f42\\'c4\\'ea}") << QStringLiteral("\u5E74");
}

void TestRtfReader::codePages()
{
    text();
}

void TestRtfReader::fontNameInItsCodePage()
{
    QTextDocument document;
    ReadRtf("{\\rtf1{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72 Gothic;}{\\f1{\\*\\panose 0203}Times\\'a0New;}"
            "{\\f2\\fcharset134 \\'cb\\'ce\\u20307?;}}\\f0 X\\f1 Y\\f2 Z}",
            document);
    QCOMPARE(FormatOfX(document).fontFamilies().toStringList(), QStringList{QStringLiteral("\uFF2D\uFF33 Gothic")});
    QTextCursor y = document.find(QStringLiteral("Y"));
    QCOMPARE(y.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Times\u00A0New")});
    QTextCursor z = document.find(QStringLiteral("Z"));
    QCOMPARE(z.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("\u5B8B\u4F53")});
}

void TestRtfReader::charFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("flags"); // b i s = bold italic strike; ^ _ super sub
    QTest::addColumn<int>("underline");
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("href");

    const QByteArray tables = "{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Arial;}}"
                              "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    auto row = [&](const char *name, const QByteArray &body) -> QTestData & {
        return QTest::newRow(name) << QByteArray("{\\rtf1\\ansi\\deff0" + tables + body + "}");
    };
    const QString times = QStringLiteral("Times");
    const QString none;
    const int no = QTextCharFormat::NoUnderline;
    row("defaults", "X") << times << 12.0 << none << no << none << none << none;
    row("font and size", "\\f1\\fs30 X") << QStringLiteral("Arial") << 15.0 << none << no << none << none << none;
    row("bad font index", "\\f9 X") << times << 12.0 << none << no << none << none << none;
    row("huge size clamped", "\\fs99999999 X") << times << 1638.0 << none << no << none << none << none;
    row("bold italic strike", "\\b\\i\\strike X") << times << 12.0 << QStringLiteral("bis") << no << none << none << none;
    row("zero forms", "\\b\\i\\strike\\b0\\i0\\strike0 X") << times << 12.0 << none << no << none << none << none;
    row("bold 1", "\\b1 X") << times << 12.0 << QStringLiteral("b") << no << none << none << none;
    row("group restores", "{\\b\\i\\f1\\fs40 a}X") << times << 12.0 << none << no << none << none << none;
    row("plain resets", "\\b\\i\\ul\\f1\\fs40\\cf1\\plain X") << times << 12.0 << none << no << none << none << none;
    row("underline", "\\ul X") << times << 12.0 << none << int(QTextCharFormat::SingleUnderline) << none << none << none;
    row("underline off", "\\ul\\ul0 X") << times << 12.0 << none << no << none << none << none;
    row("underline none", "\\ul\\ulnone X") << times << 12.0 << none << no << none << none << none;
    row("dotted underline", "\\uld X") << times << 12.0 << none << int(QTextCharFormat::DotLine) << none << none << none;
    row("wavy underline", "\\ulwave X") << times << 12.0 << none << int(QTextCharFormat::WaveUnderline) << none << none << none;
    row("double underline", "\\uldb X") << times << 12.0 << none << int(QTextCharFormat::SingleUnderline) << none << none << none;
    row("superscript", "\\super X") << times << 12.0 << QStringLiteral("^") << no << none << none << none;
    row("subscript", "\\sub X") << times << 12.0 << QStringLiteral("_") << no << none << none << none;
    row("no super or sub", "\\super\\nosupersub X") << times << 12.0 << none << no << none << none << none;
    row("up", "\\up6 X") << times << 12.0 << QStringLiteral("^") << no << none << none << none;
    row("foreground", "\\cf1 X") << times << 12.0 << none << no << QStringLiteral("#ff0000") << none << none;
    row("automatic foreground", "\\cf1\\cf0 X") << times << 12.0 << none << no << none << none << none;
    row("bad colour index", "\\cf99 X") << times << 12.0 << none << no << none << none << none;
    row("negative colour index", "\\cf-3 X") << times << 12.0 << none << no << none << none << none;
    row("cb", "\\cb2 X") << times << 12.0 << none << no << none << QStringLiteral("#0000ff") << none;
    row("chcbpat", "\\chcbpat1 X") << times << 12.0 << none << no << none << QStringLiteral("#ff0000") << none;
    row("highlight", "\\highlight2 X") << times << 12.0 << none << no << none << QStringLiteral("#0000ff") << none;
    row("hyperlink", "{\\field{\\*\\fldinst HYPERLINK \"http://a.b/c\"}{\\fldrslt \\ul\\cf2 X}}")
        << times << 12.0 << none << int(QTextCharFormat::SingleUnderline) << QStringLiteral("#0000ff") << none
        << QStringLiteral("http://a.b/c");
    row("hyperlink through plain", "{\\field{\\*\\fldinst HYPERLINK \"http://a.b/\"}{\\fldrslt \\plain X}}")
        << times << 12.0 << none << no << none << none << QStringLiteral("http://a.b/");
    row("hyperlink to a bookmark", "{\\field{\\*\\fldinst {HYPERLINK \\\\l \"mark\"}}{\\fldrslt X}}")
        << times << 12.0 << none << no << none << none << QStringLiteral("#mark");
    row("hyperlink with both", "{\\field{\\*\\fldinst HYPERLINK http://a.b/ \\\\l \"m\" \\\\o \"tip\"}{\\fldrslt X}}")
        << times << 12.0 << none << no << none << none << QStringLiteral("http://a.b/#m");
    row("link ends with its field", "{\\field{\\*\\fldinst HYPERLINK \"http://a.b/\"}{\\fldrslt a}}X")
        << times << 12.0 << none << no << none << none << none;
    row("other field is no link", "{\\field{\\*\\fldinst PAGE}{\\fldrslt X}}")
        << times << 12.0 << none << no << none << none << none;
}

void TestRtfReader::charFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(QString, flags);
    QFETCH(int, underline);
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(QString, href);

    QTextDocument document;
    QVERIFY(ReadRtf(rtf, document).ok);
    const QTextCharFormat format = FormatOfX(document);
    QVERIFY2(format.isValid(), "no X in the document");
    QCOMPARE(format.fontFamilies().toStringList(), QStringList{family});
    QCOMPARE(format.fontPointSize(), points);
    QCOMPARE(format.fontWeight() == QFont::Bold, flags.contains(QLatin1Char('b')));
    QCOMPARE(format.fontItalic(), flags.contains(QLatin1Char('i')));
    QCOMPARE(format.fontStrikeOut(), flags.contains(QLatin1Char('s')));
    const int vertical = flags.contains(QLatin1Char('^'))   ? QTextCharFormat::AlignSuperScript
                         : flags.contains(QLatin1Char('_')) ? QTextCharFormat::AlignSubScript
                                                            : QTextCharFormat::AlignNormal;
    QCOMPARE(int(format.verticalAlignment()), vertical);
    QCOMPARE(int(format.underlineStyle()), underline);
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name() : QString(),
             foreground);
    QCOMPARE(format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color().name() : QString(),
             background);
    QCOMPARE(format.anchorHref(), href);
    QCOMPARE(format.isAnchor(), !href.isEmpty());
}

void TestRtfReader::documentDefaultFont()
{
    QTextDocument document;
    ReadRtf("{\\rtf1\\deff1{\\fonttbl{\\f0 Times;}{\\f1 Arial;}}\\par X}", document);
    QCOMPARE(document.defaultFont().families(), QStringList{QStringLiteral("Arial")});
    QCOMPARE(document.defaultFont().pointSizeF(), 12.0);
    QCOMPARE(FormatOfX(document).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    // The empty first paragraph is measured in the same font.
    QCOMPARE(document.begin().charFormat().fontPointSize(), 12.0);
}

void TestRtfReader::blockFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QList<int>>("margins"); // left, right, first line, before, after (pixels)
    QTest::addColumn<QString>("tabs");

    const int left = int(Qt::AlignLeft);
    const QList<int> zero{0, 0, 0, 0, 0};
    QTest::newRow("default") << Rtf("X") << left << zero << QString();
    QTest::newRow("centred") << Rtf("\\qc X") << int(Qt::AlignHCenter) << zero << QString();
    QTest::newRow("right") << Rtf("\\qr X") << int(Qt::AlignRight) << zero << QString();
    QTest::newRow("justified") << Rtf("\\qj X") << int(Qt::AlignJustify) << zero << QString();
    QTest::newRow("left again") << Rtf("\\qc\\ql X") << left << zero << QString();
    QTest::newRow("indents and spacing") << Rtf("\\li1500\\ri300\\fi-150\\sb150\\sa300 X") << left
                                         << QList<int>{100, 20, -10, 10, 20} << QString();
    QTest::newRow("lin and rin") << Rtf("\\lin1500\\rin300 X") << left << QList<int>{100, 20, 0, 0, 0} << QString();
    QTest::newRow("tab stops") << Rtf("\\tx1500\\tqr\\tx3000\\tqc\\tx4500\\tqdec\\tx6000\\tb7500 X") << left << zero
                               << QStringLiteral("100L,200R,300C,400D,500L");
    QTest::newRow("pard resets") << Rtf("\\qc\\li1500\\tx1500 a\\par\\pard X") << left << zero << QString();
    QTest::newRow("properties at the mark count") << Rtf("X\\qc\\li150\\par") << int(Qt::AlignHCenter)
                                                  << QList<int>{10, 0, 0, 0, 0} << QString();
    QTest::newRow("properties carry on") << Rtf("\\qr a\\par X") << int(Qt::AlignRight) << zero << QString();
    QTest::newRow("huge indent clamped") << Rtf("\\li99999999999 X") << left
                                         << QList<int>{Twips::ToPixels(1 << 24), 0, 0, 0, 0} << QString();
}

void TestRtfReader::blockFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, alignment);
    QFETCH(QList<int>, margins);
    QFETCH(QString, tabs);
    QTextDocument document;
    QVERIFY(ReadRtf(rtf, document).ok);
    const QTextBlockFormat format = BlockFormatOfX(document);
    QCOMPARE(int(format.alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(int(format.leftMargin()), margins.at(0));
    QCOMPARE(int(format.rightMargin()), margins.at(1));
    QCOMPARE(int(format.textIndent()), margins.at(2));
    QCOMPARE(int(format.topMargin()), margins.at(3));
    QCOMPARE(int(format.bottomMargin()), margins.at(4));
    QCOMPARE(Tabs(format.tabPositions()), tabs);
}

void TestRtfReader::pageBreak()
{
    QTextDocument document;
    ReadRtf(Rtf("a\\page b\\par c\\par\\page\\pard\\pagebb d"), document);
    QStringList broken;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            broken.append(block.text());
    }
    QCOMPARE(BlockTexts(document), QStringLiteral("a\nb\nc\nd"));
    QCOMPARE(broken, (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
}

void TestRtfReader::page()
{
    QTextDocument document;
    const QSizeF before = document.pageSize();
    ReadRtf(Rtf("x"), document);
    QCOMPARE(document.pageSize(), before);

    ReadRtf(Rtf("\\paperw11906\\paperh16838\\margl1800\\margr1440\\margt720\\margb360 x"), document);
    QCOMPARE(document.pageSize(), QSizeF(794, 1123));
    const QTextFrameFormat root = document.rootFrame()->frameFormat();
    QCOMPARE(root.leftMargin(), 120.0);
    QCOMPARE(root.rightMargin(), 96.0);
    QCOMPARE(root.topMargin(), 48.0);
    QCOMPARE(root.bottomMargin(), 24.0);

    // A width alone gets the default height; absurd sizes are clamped.
    ReadRtf(Rtf("\\paperw99999999999 x"), document);
    QCOMPARE(document.pageSize(), QSizeF(Twips::ToPixels(1 << 24), 1056));
}

void TestRtfReader::tables_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("text");

    QTest::newRow("two by two")
        << Rtf("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
               "\\trowd\\cellx1000\\cellx2000\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par")
        << 2 << 2 << QStringLiteral("a|b;c|d") << QStringLiteral("\na\nb\nc\nd\nafter");
    QTest::newRow("fewer cellx than cells")
        << QByteArray("{\\rtf1\\ansi\n\\par\n\\trowd\n\\cellx10836\n\\pard \\intbl A \\cell\n\\pard \\intbl B \\cell\n"
                      "\\pard \\intbl C \\cell\n\\pard \\intbl D \\cell\n\\row\n\\trowd\n\\cellx10836\n"
                      "\\pard \\intbl E \\cell\n\\pard \\intbl F \\cell\n\\pard \\intbl G \\cell\n"
                      "\\pard \\intbl H \\cell\n\\row\n\\pard\n}")
        << 2 << 4 << QStringLiteral("A |B |C |D ;E |F |G |H ") << QStringLiteral("\nA \nB \nC \nD \nE \nF \nG \nH \n");
    QTest::newRow("row properties after the cells")
        << Rtf("\\pard\\intbl a\\cell b\\cell\\pard\\intbl{\\trowd\\cellx1000\\cellx2000\\row}\\pard x\\par")
        << 1 << 2 << QStringLiteral("a|b") << QStringLiteral("\na\nb\nx");
    QTest::newRow("paragraphs in a cell") << Rtf("\\trowd\\cellx1000\\intbl a\\par b\\cell\\row")
                                          << 1 << 1 << QStringLiteral("a/b") << QStringLiteral("\na\nb\n");
    QTest::newRow("empty cells") << Rtf("\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl\\cell\\cell x\\cell\\row")
                                 << 1 << 3 << QStringLiteral("||x") << QStringLiteral("\n\n\nx\n");
    QTest::newRow("no row mark at the end") << Rtf("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b")
                                            << 1 << 2 << QStringLiteral("a|b") << QStringLiteral("\na\nb\n");
    QTest::newRow("rows of different lengths")
        << Rtf("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
               "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl c\\cell d\\cell e\\cell\\row")
        << 2 << 3 << QStringLiteral("a|b|;c|d|e") << QStringLiteral("\na\nb\n\nc\nd\ne\n");
    QTest::newRow("cell implies the table") << Rtf("a\\cell b\\cell\\row\\pard c")
                                            << 1 << 2 << QStringLiteral("a|b") << QStringLiteral("\na\nb\nc");
    QTest::newRow("row mark without cells") << Rtf("\\trowd\\cellx1000\\row x") << 0 << 0 << QString()
                                            << QStringLiteral("x");
    {
        // 64 columns at most: the cells past them go into the last one, text and all.
        QByteArray rtf = "\\trowd";
        QStringList cells;
        QStringList blocks{QString()};
        for (int i = 1; i <= 1000; ++i)
            rtf += "\\cellx" + QByteArray::number(i * 10);
        rtf += "\\intbl";
        for (int i = 1; i <= 1000; ++i) {
            rtf += " c" + QByteArray::number(i) + "\\cell";
            cells.append(QStringLiteral("c%1").arg(i));
            blocks.append(cells.last());
        }
        blocks.append(QString());
        const QString lastCell = cells.mid(63).join(QLatin1Char('/'));
        cells = cells.mid(0, 63);
        cells.append(lastCell);
        QTest::newRow("a thousand cellx and cells") << Rtf(rtf + "\\row") << 1 << 64 << cells.join(QLatin1Char('|'))
                                                    << blocks.join(QLatin1Char('\n'));
    }
    QTest::newRow("nested tables flattened")
        << QByteArray("{\\rtf1\\ansi\n\\trowd\\cellx5000\n\\pard\\intbl\\itap2 Level two before\\par\n"
                      "\\pard\\intbl\\itap3 Deep A\\nestcell Deep B\\nestcell\n"
                      "{\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}\n"
                      "{\\nonesttables NESTED FALLBACK ONE\\par}\n"
                      "\\pard\\intbl\\itap2 Level two after\\nestcell\n"
                      "{\\*\\nesttableprops\\trowd\\cellx4000\\nestrow}\n"
                      "{\\nonesttables PARENT FALLBACK\\par}\n"
                      "\\pard\\intbl\\itap1 Outer after\\cell\n\\row\n\\pard\\itap0 Outside table\\par\n}")
        << 1 << 1 << QStringLiteral("Level two before/Deep A/Deep B/Level two after/Outer after")
        << QStringLiteral("\nLevel two before\nDeep A\nDeep B\nLevel two after\nOuter after\nOutside table");
}

void TestRtfReader::tables()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, cells);
    QFETCH(QString, text);
    QTextDocument document;
    QVERIFY(ReadRtf(rtf, document).ok);
    const QList<QTextTable *> tables = Tables(document);
    QCOMPARE(tables.size(), rows > 0 ? 1 : 0);
    if (rows > 0) {
        QCOMPARE(tables.first()->rows(), rows);
        QCOMPARE(tables.first()->columns(), columns);
        QCOMPARE(CellTexts(tables.first()), cells);
    }
    QCOMPARE(BlockTexts(document), text);
}

void TestRtfReader::tableMeasures()
{
    QTextDocument document;
    ReadRtf(Rtf("\\trowd\\trgaph108\\trleft-108\\cellx1440\\cellx4320\\cellx5000\\intbl a\\cell b\\cell c\\cell d\\cell\\row"
                "\\trowd\\trgaph50\\trleft200\\cellx3000\\intbl e\\cell f\\cell\\row"),
            document);
    const QList<QTextTable *> tables = Tables(document);
    QCOMPARE(tables.size(), 1);
    QTextTable *table = tables.first();
    QCOMPARE(table->columns(), 4);

    // Column widths from the first row; the cell without a \cellx continues at the last width.
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 4);
    const QList<double> expected{Twips::ToPixels(1548), Twips::ToPixels(2880), Twips::ToPixels(680), Twips::ToPixels(680)};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(widths.at(i).type(), QTextLength::FixedLength);
        QCOMPARE(widths.at(i).rawValue(), expected.at(i));
    }

    // Each row keeps its own measures, as the file gave them.
    auto cellValue = [table](int row, int column, int property) {
        return table->cellAt(row, column).format().intProperty(property);
    };
    QCOMPARE(cellValue(0, 0, RtfProperty::CellRightTwips), 1440);
    QCOMPARE(cellValue(0, 1, RtfProperty::CellRightTwips), 4320);
    QCOMPARE(cellValue(0, 2, RtfProperty::CellRightTwips), 5000);
    QCOMPARE(cellValue(0, 3, RtfProperty::CellRightTwips), 5680);
    QCOMPARE(cellValue(0, 0, RtfProperty::RowLeftTwips), -108);
    QCOMPARE(cellValue(0, 0, RtfProperty::RowGapTwips), 108);
    QCOMPARE(cellValue(1, 0, RtfProperty::CellRightTwips), 3000);
    QCOMPARE(cellValue(1, 1, RtfProperty::CellRightTwips), 5800);
    QCOMPARE(cellValue(1, 1, RtfProperty::RowLeftTwips), 200);
    QCOMPARE(cellValue(1, 1, RtfProperty::RowGapTwips), 50);
    QCOMPARE(table->cellAt(1, 0).format().toTableCellFormat().leftPadding(), double(Twips::ToPixels(50)));
}

void TestRtfReader::tableCellFormats()
{
    QTextDocument document;
    ReadRtf(Rtf("{\\colortbl;\\red0\\green128\\blue0;}"
                "\\trowd\\trbrdrt\\brdrs\\brdrw15"
                "\\clcbpat1\\clbrdrt\\brdrs\\brdrw30\\clbrdrl\\brdrs\\brdrw10\\clpadl150\\clpadr75\\clvertalc\\cellx1000"
                "\\clcbpat99\\clbrdrb\\brdrnone\\cellx2000\\cellx3000"
                "\\intbl a\\cell b\\cell c\\cell\\row"),
            document);
    QTextTable *table = Tables(document).value(0);
    QVERIFY(table);
    const QTextTableCellFormat first = table->cellAt(0, 0).format().toTableCellFormat();
    QCOMPARE(first.background().color(), QColor(0, 128, 0));
    QCOMPARE(first.intProperty(RtfProperty::CellBorderTwips), 30);
    QCOMPARE(first.leftPadding(), 10.0);
    QCOMPARE(first.rightPadding(), 5.0);
    QCOMPARE(first.verticalAlignment(), QTextCharFormat::AlignMiddle);
    const QTextTableCellFormat second = table->cellAt(0, 1).format().toTableCellFormat();
    QVERIFY(!second.hasProperty(QTextFormat::BackgroundBrush)); // a bad colour index is no colour
    QCOMPARE(second.intProperty(RtfProperty::CellBorderTwips), 0);
    // A cell without borders of its own has the row's.
    QCOMPARE(table->cellAt(0, 2).format().intProperty(RtfProperty::CellBorderTwips), 15);
    QCOMPARE(table->format().border(), 2.0);
}

void TestRtfReader::mergedCells_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<int>("columnSpan");
    QTest::addColumn<QString>("cells");

    QTest::newRow("across") << Rtf("\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\intbl a\\cell\\cell c\\cell\\row"
                                   "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl d\\cell e\\cell f\\cell\\row")
                            << 0 << 0 << 1 << 2 << QStringLiteral("a|c;d|e|f");
    QTest::newRow("down") << Rtf("\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                                 "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell d\\cell\\row"
                                 "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell f\\cell\\row")
                          << 0 << 0 << 3 << 1 << QStringLiteral("a|b;d;f");
    QTest::newRow("text of merged cells kept")
        << Rtf("\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\intbl a\\cell b\\cell\\row") << 0 << 0 << 1 << 2
        << QStringLiteral("a b");
    QTest::newRow("merge mark without a first") << Rtf("\\trowd\\cellx1000\\clmrg\\cellx2000\\intbl a\\cell b\\cell\\row")
                                                << 0 << 1 << 1 << 1 << QStringLiteral("a|b");
}

void TestRtfReader::mergedCells()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, rowSpan);
    QFETCH(int, columnSpan);
    QFETCH(QString, cells);
    QTextDocument document;
    ReadRtf(rtf, document);
    QTextTable *table = Tables(document).value(0);
    QVERIFY(table);
    const QTextTableCell cell = table->cellAt(row, column);
    QCOMPARE(cell.rowSpan(), rowSpan);
    QCOMPARE(cell.columnSpan(), columnSpan);
    QCOMPARE(CellTexts(table), cells);
}

void TestRtfReader::tablesApart()
{
    // A paragraph outside ends a table; the next rows make another.
    QTextDocument document;
    ReadRtf(Rtf("\\trowd\\cellx1000\\intbl a\\cell\\row\\pard between\\par"
                "\\trowd\\cellx1000\\cellx2000\\intbl b\\cell c\\cell\\row\\pard end"),
            document);
    const QList<QTextTable *> tables = Tables(document);
    QCOMPARE(tables.size(), 2);
    QCOMPARE(CellTexts(tables.at(0)), QStringLiteral("a"));
    QCOMPARE(CellTexts(tables.at(1)), QStringLiteral("b|c"));
    QCOMPARE(BlockTexts(document), QStringLiteral("\na\nbetween\nb\nc\nend"));
}

void TestRtfReader::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("droppedPictures");

    const QByteArray png = ImageBytes("PNG", QSize(4, 3));
    const QByteArray jpeg = ImageBytes("JPEG", QSize(8, 6));
    QTest::newRow("png with goal size")
        << Rtf("a{\\pict\\pngblip\\picw4\\pich3\\picwgoal300\\pichgoal150 " + png.toHex() + "}b") << png
        << QSize(20, 10) << false;
    QTest::newRow("hex in lines") << Rtf("{\\pict\\pngblip\\picwgoal300\\pichgoal150\n" + png.toHex().insert(10, "\r\n") + "}")
                                  << png << QSize(20, 10) << false;
    QTest::newRow("jpeg at its own size") << Rtf("{\\pict\\jpegblip " + jpeg.toHex() + "}") << jpeg << QSize(8, 6) << false;
    QTest::newRow("scaled") << Rtf("{\\pict\\pngblip\\picwgoal300\\pichgoal150\\picscalex50\\picscaley200 " + png.toHex() + "}")
                            << png << QSize(10, 20) << false;
    QTest::newRow("binary data") << Rtf("{\\pict\\pngblip\\picwgoal300\\pichgoal150\\bin" +
                                        QByteArray::number(png.size()) + " " + png + "}")
                                 << png << QSize(20, 10) << false;
    QTest::newRow("shape picture, fallback skipped")
        << Rtf("{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn a}{\\sv 1}}}\\pngblip\\picwgoal300\\pichgoal150 " + png.toHex() +
               "}}{\\nonshppict{\\pict\\wmetafile8 0102}}")
        << png << QSize(20, 10) << false;
    QTest::newRow("metafile dropped") << Rtf("a{\\pict\\wmetafile8\\picw100\\pich100 0102}b") << QByteArray() << QSize()
                                      << true;
    QTest::newRow("emf dropped") << Rtf("{\\pict\\emfblip 0102}") << QByteArray() << QSize() << true;
    QTest::newRow("png without data dropped") << Rtf("{\\pict\\pngblip}") << QByteArray() << QSize() << true;
    QTest::newRow("picture in an instruction") << Rtf("{\\field{\\*\\fldinst {\\pict\\pngblip " + png.toHex() + "}}{\\fldrslt r}}")
                                               << QByteArray() << QSize() << false;
}

void TestRtfReader::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    QFETCH(bool, droppedPictures);
    QTextDocument document;
    const DocumentReadResult result = ReadRtf(rtf, document);
    QCOMPARE(result.dropped.testFlag(DroppedContent::Pictures), droppedPictures);
    const QList<QTextImageFormat> images = Images(document);
    QCOMPARE(images.size(), data.isEmpty() ? 0 : 1);
    if (data.isEmpty())
        return;
    const QTextImageFormat image = images.first();
    QCOMPARE(QSize(int(image.width()), int(image.height())), size);
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(image.name()));
    QCOMPARE(resource.toByteArray(), data);
    // The document itself can show it.
    QCOMPARE(QImage::fromData(resource.toByteArray()).isNull(), false);
}

void TestRtfReader::dropped_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << Rtf("a{\\*\\bkmkstart m}b{\\*\\bkmkend m}") << 0 << QStringLiteral("ab");
    QTest::newRow("header") << Rtf("a{\\header head}b") << int(DroppedContent::Headers) << QStringLiteral("ab");
    QTest::newRow("first-page header") << Rtf("{\\headerf head}b") << int(DroppedContent::Headers) << QStringLiteral("b");
    QTest::newRow("footers") << Rtf("{\\footerl l}{\\footerr r}b") << int(DroppedContent::Footers) << QStringLiteral("b");
    QTest::newRow("both") << Rtf("{\\header h}{\\footer f}b")
                          << int(DroppedContent::Headers | DroppedContent::Footers) << QStringLiteral("b");
    QTest::newRow("footnote") << Rtf("a{\\footnote\\pard note\\par}b") << int(DroppedContent::Notes) << QStringLiteral("ab");
    QTest::newRow("endnote") << Rtf("a{\\footnote\\ftnalt end}b") << int(DroppedContent::Notes) << QStringLiteral("ab");
    QTest::newRow("annotation") << Rtf("a{\\*\\atnid X}{\\*\\annotation{\\*\\atnauthor X} said}b")
                                << int(DroppedContent::Comments) << QStringLiteral("ab");
    QTest::newRow("annotation unstarred") << Rtf("a{\\annotation said}b") << int(DroppedContent::Comments)
                                          << QStringLiteral("ab");
    QTest::newRow("object") << Rtf("{\\object\\objemb{\\*\\objdata 01}{\\result r}}") << int(DroppedContent::Objects)
                            << QStringLiteral("r");
    QTest::newRow("macpict") << Rtf("{\\pict\\macpict 0102}") << int(DroppedContent::Pictures) << QString();
    QTest::newRow("drawing object") << Rtf("a{\\*\\do\\dobxcolumn hidden}b") << int(DroppedContent::Other)
                                    << QStringLiteral("ab");
    QTest::newRow("shape") << Rtf("{\\shp{\\*\\shpinst{\\shptxt box}}{\\shprslt kept}}") << int(DroppedContent::Other)
                           << QStringLiteral("kept");
}

void TestRtfReader::dropped()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, dropped);
    QFETCH(QString, text);
    QTextDocument document;
    const DocumentReadResult result = ReadRtf(rtf, document);
    QVERIFY(result.ok);
    QCOMPARE(int(result.dropped.toInt()), dropped);
    QCOMPARE(BlockTexts(document), text);
}

void TestRtfReader::encoding()
{
    QTextDocument document;
    QCOMPARE(ReadRtf(Rtf("caf\\'e9"), document).encoding, TextEncoding::Ansi);
    QCOMPARE(ReadRtf(Rtf("caf\xE9"), document).encoding, TextEncoding::Ansi);
    QCOMPARE(ReadRtf(Rtf("caf\xC3\xA9"), document).encoding, TextEncoding::Utf8);
}

void TestRtfReader::guards_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    const int deep = 100000;
    QTest::newRow("deep nesting") << Rtf(QByteArray(deep, '{') + "\\b x" + QByteArray(deep, '}') + " y")
                                  << QStringLiteral("x y");
    QTest::newRow("deep nesting left open") << Rtf(QByteArray(deep, '{') + "x") << QStringLiteral("x");
    QTest::newRow("deep destinations")
        << Rtf(QByteArray(deep, '{') + "{\\*\\x hidden}{\\fonttbl{\\f0 A;}}{\\pict\\pngblip 00}{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt r}}v" +
               QByteArray(deep, '}') + "w")
        << QStringLiteral("rvw");
    QTest::newRow("deep skipped group") << Rtf("a{\\*\\x " + QByteArray(deep, '{') + QByteArray(deep, '}') + "}b")
                                        << QStringLiteral("ab");
    QTest::newRow("huge numbers")
        << Rtf("\\fs99999999999999999999\\li-99999999999999\\sb99999999999\\fi-2147483649\\uc999999999 x\\uc1\\par"
               "\\trowd\\trleft-99999999999\\trgaph99999999999\\cellx99999999999\\clpadl999999999999\\cellx-99999999999"
               "\\intbl a\\cell b\\cell\\row\\pard\\tx9999999999999\\up99999999999 \\f2147483647 y")
        << QStringLiteral("x\na\nb\ny");
    QTest::newRow("bad indexes")
        << Rtf("{\\fonttbl{\\f-1 Neg;}{\\f5 Five;}}{\\colortbl;\\red999\\green-5\\blue0;}\\deff99\\f999\\cf999\\cb-5"
               "\\highlight2147483647\\trowd\\clcbpat-1\\cellx100\\intbl x\\cell\\row")
        << QStringLiteral("\nx\n");
    QTest::newRow("many tab stops") << Rtf(QByteArray("\\tx100").repeated(5000) + "x") << QStringLiteral("x");
    QTest::newRow("many fields") << Rtf(QByteArray("{\\field{\\*\\fldinst HYPERLINK a}{\\fldrslt ").repeated(1000) + "x" +
                                        QByteArray("}}").repeated(1000))
                                 << QStringLiteral("x");
    QTest::newRow("long control word") << Rtf("\\" + QByteArray(100000, 'a') + "1 x") << QStringLiteral("x");
    QTest::newRow("long number") << Rtf("\\fs" + QByteArray(100000, '9') + " x") << QStringLiteral("x");
    QTest::newRow("many broken escapes") << Rtf(QByteArray("\\'").repeated(100000) + "x") << QStringLiteral("x");
    QTest::newRow("many code pages")
        << Rtf([] {
               QByteArray fonts = "{\\fonttbl";
               QByteArray body;
               for (int i = 0; i < 500; ++i) {
                   fonts += "{\\f" + QByteArray::number(i) + "\\cpg" + QByteArray::number(20000 + i) + " F;}";
                   body += "\\f" + QByteArray::number(i) + "\\'41";
               }
               return fonts + "}" + body;
           }())
        << QString(500, QLatin1Char('A'));
}

void TestRtfReader::guards()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    const DocumentReadResult result = ReadRtf(rtf, document);
    QVERIFY2(timer.elapsed() < GuardMilliseconds, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
    QVERIFY(result.ok);
    QCOMPARE(BlockTexts(document), text);
}

void TestRtfReader::manyMerges()
{
    // Every cell of 64 columns merged down in pairs: thousands of merges, each
    // of which rebuilds the table. Past a budget cells stay apart, text and all.
    QByteArray first = "\\trowd";
    QByteArray second = "\\trowd";
    QByteArray cells;
    for (int c = 1; c <= 64; ++c) {
        first += "\\clvmgf\\cellx" + QByteArray::number(c * 100);
        second += "\\clvmrg\\cellx" + QByteArray::number(c * 100);
        cells += "w\\cell ";
    }
    QByteArray body;
    for (int r = 0; r < 200; ++r)
        body += first + "\\intbl " + cells + "\\row " + second + "\\intbl " + cells + "\\row ";

    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    QVERIFY(ReadRtf(Rtf(body), document).ok);
    QVERIFY2(timer.elapsed() < GuardMilliseconds, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
    QTextTable *table = Tables(document).value(0);
    QVERIFY(table);
    QCOMPARE(TextTables::RowCount(*table), 400);
    QCOMPARE(table->columns(), 64);
    QCOMPARE(table->cellAt(0, 0).rowSpan(), 2);
    QCOMPARE(TextTables::Cell(*table, 399, 64).rowSpan(), 1);
    QCOMPARE(document.toPlainText().count(QLatin1Char('w')), 400 * 64);
}

void TestRtfReader::crashers_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(LATTICA_TEST_DATA "/richtext/rtf/crashers"));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), "the crasher folder is missing or empty");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestRtfReader::crashers()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    const DocumentReadResult result = ReadRtf(bytes, document);
    QVERIFY2(timer.elapsed() < GuardMilliseconds, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
    QCOMPARE(result.ok, bytes.trimmed().startsWith("{\\rtf"));
    // What was read is a document that lays out.
    QVERIFY(document.documentLayout()->documentSize().isValid());
}

void TestRtfReader::largeDocument()
{
    // 30,000 formatted paragraphs and a 2,000 x 5 table, as a long letter with a list would have.
    QByteArray rtf;
    rtf.reserve(6 << 20);
    rtf += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\paperw12240\\paperh15840\r\n";
    for (int i = 0; i < 30000; ++i) {
        rtf += "\\pard\\plain\\li" + QByteArray::number(i % 7 * 100) + "\\sa120\\tx720\\tqr\\tx9000 \\f0\\fs24 Paragraph " +
               QByteArray::number(i) + " with {\\b bold} and {\\i\\cf1 red italic} and {\\ul\\f1\\fs20 Arial} "
               "words, caf\\'e9 \\u8364? and a tab\\tab here.\\par\r\n";
    }
    for (int r = 0; r < 2000; ++r) {
        rtf += "\\trowd\\trgaph108\\trleft-108\\clbrdrt\\brdrs\\brdrw10\\cellx1800\\clcbpat2\\cellx3600\\cellx5400\\cellx7200"
               "\\cellx9000\r\n";
        for (int c = 0; c < 5; ++c)
            rtf += "\\pard\\intbl\\plain\\f1\\fs20 Row " + QByteArray::number(r) + " cell " + QByteArray::number(c) + "\\cell ";
        rtf += "\\row\r\n";
    }
    rtf += "\\pard\\par}";
    QVERIFY2(rtf.size() > (4 << 20) && rtf.size() < (6 << 20), qPrintable(QString::number(rtf.size())));

    QTextDocument document;
    QElapsedTimer timer;
    timer.start();
    const DocumentReadResult result = ReadRtf(rtf, document);
    const qint64 elapsed = timer.elapsed();
    qInfo("Read %.1f MB of RTF (30,000 paragraphs, a 2,000 x 5 table) in %lld ms", rtf.size() / 1048576.0, elapsed);

    QVERIFY(result.ok);
    const QList<QTextTable *> tables = Tables(document);
    QCOMPARE(tables.size(), 1);
    QCOMPARE(TextTables::RowCount(*tables.first()), 2000);
    QCOMPARE(tables.first()->columns(), 5);
    QCOMPARE(TextTables::Cell(*tables.first(), 2000, 5).firstCursorPosition().block().text(),
             QStringLiteral("Row 1999 cell 4"));
    QCOMPARE(document.findBlockByNumber(29999).text(),
             QStringLiteral("Paragraph 29999 with bold and red italic and Arial words, caf\u00E9 \u20AC and a "
                            "tab\there."));
    QVERIFY(document.isUndoAvailable() == false);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
