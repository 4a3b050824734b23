/*
 * Checks that a page in twips survives the way between RTF bytes and a QTextDocument, and that
 * line ends convert in both directions. Page tests read with ReadRtf or set with ApplyPage, then
 * look through PageOf or at the bytes from WriteRtf. The two data-driven tests take their rows
 * from the method of the same name ending in _data, whose column names must match the QFETCH
 * names.
 */
#include "documentpage.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "textbreaks.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

/*
 * The page an editor keeps beside its view, and the line-end rules between
 * a document and the world.
 */
class TstDocumentPage : public QObject
{
    Q_OBJECT

private slots:
    void pageOfFiles_data();
    void pageOfFiles();
    void appliedPageIsWrittenExactly();
    void applyingTheSamePageIsNoEdit();
    void lineEnds_data();
    void lineEnds();
};

void TstDocumentPage::pageOfFiles_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QList<int>>("page"); // width, height, left, right, top, bottom

    // None of these is a multiple of 15 twips, so a detour through whole pixels would show: 1417 /
    // 15 is about 94.5.
    QTest::newRow("A4, odd margins") << QByteArray("{\\rtf1\\paperw11906\\paperh16838\\margl1417\\margr1133\\margt851\\margb567 x\\par}")
                                    << QList<int>{11906, 16838, 1417, 1133, 851, 567};
    QTest::newRow("no page: the defaults") << QByteArray("{\\rtf1 x\\par}")
                                           << QList<int>{11906, 16838, 1440, 1440, 1440, 1440};
    QTest::newRow("margins only") << QByteArray("{\\rtf1\\margl100 x\\par}")
                                  << QList<int>{11906, 16838, 100, 1440, 1440, 1440};
    // A given width alone changes the missing height to 15840, while margins alone, as in the row
    // above, keep 16838.
    QTest::newRow("width only: RTF's Letter height") << QByteArray("{\\rtf1\\paperw12000 x\\par}")
                                                     << QList<int>{12000, 15840, 1440, 1440, 1440, 1440};
}

void TstDocumentPage::pageOfFiles()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QList<int>, page);

    QTextDocument document;
    QVERIFY(ReadRtf(rtf, document).ok);
    const DocumentPage read = PageOf(document);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE((QList<int>{read.widthTwips, read.heightTwips, read.leftTwips, read.rightTwips,
                         read.topTwips, read.bottomTwips}),
             page);
}

void TstDocumentPage::appliedPageIsWrittenExactly()
{
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("text"));
    // An editor's view owns the page size and margins in pixels.
    document.setPageSize(QSizeF(640, -1));
    // The bottom margin of 0 must be written out, since a missing margin reads back as 1440.
    const DocumentPage page{12247, 15817, 1001, 733, 22, 0};
    ApplyPage(page, document);
    const QByteArray rtf = WriteRtf(document);
    QVERIFY(rtf.contains("\\paperw12247\\paperh15817\\margl1001\\margr733\\margt22\\margb0"));

    QTextDocument readBack;
    QVERIFY(ReadRtf(rtf, readBack).ok);
    QCOMPARE(PageOf(readBack), page);
    QCOMPARE(page.TextWidthTwips(), 12247 - 1001 - 733);
    // These margins leave 2000 - 1000 - 900 = 100 twips, and the answer is 1440 instead of so
    // narrow a line.
    QCOMPARE((DocumentPage{2000, 2000, 1000, 900, 0, 0}).TextWidthTwips(), 1440);
}

void TstDocumentPage::applyingTheSamePageIsNoEdit()
{
    QTextDocument document;
    ApplyPage(DocumentPage(), document);
    // Both traces of the first call are wiped, so that what is measured below comes from the
    // second call alone.
    document.clearUndoRedoStacks();
    document.setModified(false);
    ApplyPage(DocumentPage(), document);
    QVERIFY(!document.isModified());
    QCOMPARE(document.availableUndoSteps(), 0);
}

void TstDocumentPage::lineEnds_data()
{
    QTest::addColumn<QString>("outside");
    QTest::addColumn<QString>("inside");
    QTest::addColumn<QString>("backOut");

    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
    // Only CR followed by LF counts as one end; in the other order each character ends a line.
    QTest::newRow("LF CR is two") << QStringLiteral("a\n\rb") << QStringLiteral("a\n\nb") << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("trailing") << QStringLiteral("a\r\n") << QStringLiteral("a\n") << QStringLiteral("a\r\n");
    QTest::newRow("none") << QStringLiteral("ab") << QStringLiteral("ab") << QStringLiteral("ab");
}

void TstDocumentPage::lineEnds()
{
    QFETCH(QString, outside);
    QFETCH(QString, inside);
    QFETCH(QString, backOut);
    QCOMPARE(TextBreaks::ToParagraphBreaks(outside), inside);
    QCOMPARE(TextBreaks::ToCrLf(inside), backOut);
    QString separators = inside;
    // Text may also carry U+2029 between paragraphs, as a cursor's selected text does, and it must
    // come out as the same CR LF.
    separators.replace(u'\n', QChar::ParagraphSeparator);
    QCOMPARE(TextBreaks::ToCrLf(separators), backOut);
}

QTEST_MAIN(TstDocumentPage)
#include "tst_documentpage.moc"
