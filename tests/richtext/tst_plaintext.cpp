#include "plaintext.h"
#include "workprogress.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

/** Plain text: encodings in and out, line ends, tables written as text. */
class TestPlainText : public QObject
{
    Q_OBJECT

private:
    static QStringList Blocks(const QTextDocument &document)
    {
        QStringList blocks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            blocks.append(block.text());
        return blocks;
    }

private slots:
    void LineEndsEndParagraphs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("blocks");
        QTest::newRow("empty file") << QByteArray() << QStringList{QString()};
        QTest::newRow("LF") << QByteArray("a\nb") << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("CR") << QByteArray("a\rb") << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("CR LF is one break")
            << QByteArray("a\r\nb") << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("LF CR is two")
            << QByteArray("a\n\rb") << QStringList{u"a"_qs, QString(), u"b"_qs};
        QTest::newRow("mixed, trailing break")
            << QByteArray("a\r\n\rb\nc\r\n")
            << QStringList{u"a"_qs, QString(), u"b"_qs, u"c"_qs, QString()};
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb")
                                  << QStringList{u"a"_qs, QString(), u"b"_qs};
    }

    void LineEndsEndParagraphs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, blocks);
        QTextDocument document;
        const DocumentReadResult result = ReadPlainText(bytes, document);
        QVERIFY(result.ok);
        QCOMPARE(Blocks(document), blocks);
    }

    // A text goes into the document in parts: a line end on a part's border
    // still ends one line, and the parts add up to the whole text.
    void FillingInPartsKeepsEveryLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<QString>("last");
        const QString full(65535, u'a');
        QTest::newRow("CR LF across two parts") << full + u"\r\nb"_qs << 2 << u"b"_qs;
        QTest::newRow("CR ending a part") << full + u"\rb"_qs << 2 << u"b"_qs;
        QTest::newRow("LF opening a part") << full + u"a\nb"_qs << 2 << u"b"_qs;
        QTest::newRow("many parts of short lines") << u"line\r\n"_qs.repeated(100000) << 100001 << QString();
    }

    void FillingInPartsKeepsEveryLine()
    {
        QFETCH(QString, text);
        QFETCH(int, blocks);
        QFETCH(QString, last);
        QTextDocument document;
        document.setPlainText(u"old text"_qs);
        WorkProgress progress;
        progress.Start(text.size());
        FillPlainDocument(document, text, &progress);
        QCOMPARE(document.blockCount(), blocks);
        QCOMPARE(document.lastBlock().text(), last);
        QCOMPARE(document.firstBlock().text(), text.left(text.indexOf(QRegularExpression(u"[\r\n]"_qs))));
        QCOMPARE(progress.Done(), qint64(text.size()));
        QVERIFY(!document.isModified());
        QVERIFY(!document.isUndoAvailable());
    }

    void Encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::newRow("ASCII") << QByteArray("plain") << u"plain"_qs << TextEncoding::Ansi << false;
        QTest::newRow("1252 bytes")
            << QByteArray("caf\xE9 \x80") << QStringLiteral("caf\u00E9 \u20AC")
            << TextEncoding::Ansi << false;
        QTest::newRow("UTF-8 bytes") << QByteArray("caf\xC3\xA9") << QStringLiteral("caf\u00E9")
                                     << TextEncoding::Utf8 << false;
        QTest::newRow("UTF-8 mark, ASCII text")
            << QByteArray("\xEF\xBB\xBFplain") << u"plain"_qs << TextEncoding::Utf8 << true;
        QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFEh\0\xE9\0", 6)
                                        << QStringLiteral("h\u00E9") << TextEncoding::Utf8 << true;
        QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0h\0\xE9", 6)
                                        << QStringLiteral("h\u00E9") << TextEncoding::Utf8 << true;
    }

    void Encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        QFETCH(bool, mark);
        QTextDocument document;
        bool hadMark = !mark;
        const DocumentReadResult result = ReadPlainText(bytes, document, &hadMark);
        QVERIFY(result.ok);
        QCOMPARE(document.toPlainText(), text);
        QCOMPARE(result.encoding, encoding);
        QCOMPARE(hadMark, mark);
    }

    void RoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("LF becomes CR LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR becomes CR LF") << QByteArray("a\rb") << QByteArray("a\r\nb");
        QTest::newRow("1252 stays 1252") << QByteArray("caf\xE9\r\n") << QByteArray("caf\xE9\r\n");
        QTest::newRow("UTF-8 stays UTF-8")
            << QByteArray("caf\xC3\xA9") << QByteArray("caf\xC3\xA9");
        QTest::newRow("mark kept")
            << QByteArray("\xEF\xBB\xBFx\r\ny") << QByteArray("\xEF\xBB\xBFx\r\ny");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void RoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, written);
        QTextDocument document;
        bool mark = false;
        const DocumentReadResult result = ReadPlainText(bytes, document, &mark);
        QCOMPARE(WritePlainText(document, result.encoding, mark), written);
    }

    void WriteTurnsTo8WhenCodePageCannotHoldText()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("\u0416 and \u00E9"));
        QCOMPARE(WritePlainText(document, TextEncoding::Ansi), QByteArray("\xD0\x96 and \xC3\xA9"));
        // Without a mark asked for, none is written; asked for, only in UTF-8.
        QVERIFY(WritePlainText(document, TextEncoding::Ansi, true).startsWith("\xEF\xBB\xBF"));
        document.setPlainText(QStringLiteral("\u00E9"));
        QCOMPARE(WritePlainText(document, TextEncoding::Ansi, true), QByteArray("\xE9"));
    }

    void TableWrittenAsText()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Before"));
        QTextTable *table = cursor.insertTable(2, 3);
        const char *cells[2][3] = {{"a", "b", "c"}, {"d", "", "f"}};
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column)
                table->cellAt(row, column)
                    .firstCursorPosition()
                    .insertText(QLatin1String(cells[row][column]));
        }
        // A second paragraph in a cell stays on the row's line.
        QTextCursor inCell = table->cellAt(1, 2).lastCursorPosition();
        inCell.insertBlock();
        inCell.insertText(QStringLiteral("g"));
        cursor.setPosition(table->lastPosition() + 1);
        cursor.insertText(QStringLiteral("After"));
        QCOMPARE(WritePlainText(document, TextEncoding::Ansi),
                 QByteArray("Before\r\na\tb\tc\r\nd\t\tf g\r\nAfter"));
    }

    void MergedCellLeavesEmptyFields()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextTable *table = cursor.insertTable(2, 3);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("wide"));
        table->cellAt(0, 2).firstCursorPosition().insertText(QStringLiteral("x"));
        table->mergeCells(0, 0, 1, 2);
        table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("1"));
        table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("2"));
        table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("3"));
        // The document's empty blocks around a table are lines of their own.
        QCOMPARE(WritePlainText(document, TextEncoding::Ansi),
                 QByteArray("\r\nwide\t\tx\r\n1\t2\t3\r\n"));
    }

    void LineBreakInsideParagraphEndsLine()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("one") + QChar(QChar::LineSeparator) +
                          QStringLiteral("two"));
        QCOMPARE(WritePlainText(document, TextEncoding::Ansi), QByteArray("one\r\ntwo"));
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
