#include "delimitedlines.h"
#include "textcontrol.h"

#include <QTest>

/*
 * A text table as delimited lines: the delimiter around every cell, commas
 * between cells, one line a row; the file's bytes in the code page the text
 * exports write.
 */

namespace {

// A table of 2 x 3 holding a, b, c / d, "", f at the end of some text.
int SmallTable(TextControl &control)
{
    control.SetText(QStringLiteral("text before"));
    control.SetSelStart(11);
    const int id = control.TableInsert(2, 3);
    const QStringList texts{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                            QStringLiteral("d"), QString(), QStringLiteral("f")};
    for (int i = 0; i < texts.size(); ++i)
        control.SetTableCellText(id, i / 3 + 1, i % 3 + 1, texts.at(i));
    return id;
}

} // namespace

class TstDelimitedLines : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void noTableNoLines();
    void cellsOfSeveralParagraphs();
    void fileBytes_data();
    void fileBytes();
};

void TstDelimitedLines::lines_data()
{
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("bar") << QStringLiteral("|")
                         << QStringList{QStringLiteral("|a|,|b|,|c|"), QStringLiteral("|d|,||,|f|")};
    QTest::newRow("empty: commas only")
        << QString() << QStringList{QStringLiteral("a,b,c"), QStringLiteral("d,,f")};
    QTest::newRow("several characters, as typed")
        << QStringLiteral(" \"") << QStringList{QStringLiteral(" \"a \", \"b \", \"c \""),
                                                QStringLiteral(" \"d \", \" \", \"f \"")};
}

void TstDelimitedLines::lines()
{
    QFETCH(QString, delimiter);
    QFETCH(QStringList, lines);
    TextControl control;
    const int id = SmallTable(control);
    QCOMPARE(DelimitedLines::Build(control, id, delimiter), lines);
    QCOMPARE(DelimitedLines::Joined(lines), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TstDelimitedLines::noTableNoLines()
{
    TextControl control;
    SmallTable(control);
    QCOMPARE(DelimitedLines::Build(control, 0, QStringLiteral("|")), QStringList());
    QCOMPARE(DelimitedLines::Build(control, 2, QStringLiteral("|")), QStringList());
    QCOMPARE(DelimitedLines::Joined({}), QString());
    QCOMPARE(DelimitedLines::FileContent({}), QByteArray());
}

void TstDelimitedLines::cellsOfSeveralParagraphs()
{
    TextControl control;
    const int id = control.TableInsert(1, 2);
    control.SetTableCellText(id, 1, 1, QStringLiteral("two\r\nlines"));
    control.SetTableCellText(id, 1, 2, QStringLiteral("x"));
    QCOMPARE(DelimitedLines::Build(control, id, QStringLiteral("|")),
             QStringList{QStringLiteral("|two\r\nlines|,|x|")});
}

void TstDelimitedLines::fileBytes_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << QStringLiteral("abc") << QByteArray("|abc|\r\n");
    QTest::newRow("Windows-1252") << QStringLiteral("caf\u00E9 \u20AC") << QByteArray("|caf\xE9 \x80|\r\n");
    QTest::newRow("beyond the code page: UTF-8")
        << QStringLiteral("\u03A9 \u00E9") << QByteArray("|\xCE\xA9 \xC3\xA9|\r\n");
}

void TstDelimitedLines::fileBytes()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, bytes);
    TextControl control;
    const int id = control.TableInsert(1, 1);
    control.SetTableCellText(id, 1, 1, cell);
    QCOMPARE(DelimitedLines::FileContent(DelimitedLines::Build(control, id, QStringLiteral("|"))), bytes);
}

QTEST_MAIN(TstDelimitedLines)
#include "tst_delimitedlines.moc"
