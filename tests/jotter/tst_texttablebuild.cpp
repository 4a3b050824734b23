#include "appstate.h"
#include "colourcode.h"
#include "textcontrol.h"
#include "texttablebuild.h"
#include "texttablecolours.h"
#include "texttables.h"
#include "texttablevalues.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <climits>

/*
 * Building a new text table: its measures and colours, where it goes at
 * the start of the text, the first row's text colour for text typed later,
 * refusal inside a table, one undo step; and the typed values the dialogs
 * check.
 */

namespace {

int Attribute(const TextControl &control, int id, int row, int column, TextTables::Attribute attribute)
{
    return control.TableCellAttribute(id, row, column, attribute);
}

// The colour of the character at text position @p position.
int ColourAt(const TextControl &control, int position)
{
    QTextCursor cursor(control.document());
    cursor.setPosition(position + 1);
    return ColourCode::Of(cursor.charFormat().foreground().color());
}

// The paragraphs of the text before the first character of table @p id.
QStringList ParagraphsBefore(const TextControl &control, int id)
{
    const int start = control.TableCellStart(id, 1, 1);
    QStringList paragraphs;
    for (QTextBlock block = control.document()->begin(); block.isValid() && block.position() < start;
         block = block.next()) {
        if (QTextCursor(block).currentTable())
            break;
        paragraphs.append(block.text());
    }
    return paragraphs;
}

} // namespace

class TstTextTableBuild : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaultsGiveFourByTwo();
    void atTheStartOneEmptyParagraph_data();
    void atTheStartOneEmptyParagraph();
    void firstRowTextColourHoldsForTypedText();
    void cellTextColour();
    void rowColours_data();
    void rowColours();
    void unsetColoursAreGreys();
    void blackChosenStaysBlack();
    void refusedInsideATable();
    void oneStepToUndo();
    void checkedValues_data();
    void checkedValues();
    void wholeNumbers_data();
    void wholeNumbers();
};

void TstTextTableBuild::init()
{
    ResetApp();
}

void TstTextTableBuild::defaultsGiveFourByTwo()
{
    TextControl control;
    control.SetText(QStringLiteral("before\nafter"));
    control.SetSelStart(7);
    NewTextTable look;
    look.borderWidth = 30;
    look.textOffset = 45;
    const int id = InsertTextTable(control, look);
    QCOMPARE(id, 1);
    QCOMPARE(control.TableRows(id), 4);
    QCOMPARE(control.TableColumns(id), 2);
    for (int r = 1; r <= 4; ++r) {
        QCOMPARE(Attribute(control, id, r, 1, TextTables::Position), 200);
        QCOMPARE(Attribute(control, id, r, 2, TextTables::Position), 2000);
        for (int c = 1; c <= 2; ++c) {
            QCOMPARE(Attribute(control, id, r, c, TextTables::Width), 1800);
            QCOMPARE(Attribute(control, id, r, c, TextTables::BorderWidth), 30);
            QCOMPARE(Attribute(control, id, r, c, TextTables::LeftOffset), 45);
            QCOMPARE(Attribute(control, id, r, c, TextTables::RightOffset), 45);
        }
    }
    // The caret waits in the first cell, and the text around stays.
    QCOMPARE(control.SelStart(), control.TableCellStart(id, 1, 1));
    QCOMPARE(control.TableAtInputPos(), id);
    QVERIFY(control.Text().startsWith(QStringLiteral("before\n")));
    QVERIFY(control.Text().endsWith(QStringLiteral("after")));
}

void TstTextTableBuild::atTheStartOneEmptyParagraph_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty text") << QString();
    QTest::newRow("before a word") << QStringLiteral("Hello");
    QTest::newRow("before an empty line") << QStringLiteral("\nHello");
}

void TstTextTableBuild::atTheStartOneEmptyParagraph()
{
    QFETCH(QString, text);
    TextControl control;
    control.SetText(text);
    control.SetSelStart(0);
    const int id = InsertTextTable(control, NewTextTable{});
    QVERIFY(id > 0);
    QCOMPARE(ParagraphsBefore(control, id), QStringList{QString()});
    QVERIFY(control.Text().endsWith(text));

    // The saved file has the one empty paragraph before the table, and so has the text read back.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("start.rtf"));
    QVERIFY(control.SaveFile(path, DocumentFormat::Rtf).ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    const QString head = QString::fromLatin1(rtf.left(rtf.indexOf("\\trowd")));
    QCOMPARE(head.count(QRegularExpression(QStringLiteral("\\\\par(?![a-z])"))), 1);
    TextControl reloaded;
    QVERIFY(reloaded.LoadFile(path, DocumentFormat::Rtf).ok);
    QCOMPARE(ParagraphsBefore(reloaded, 1), QStringList{QString()});
}

void TstTextTableBuild::firstRowTextColourHoldsForTypedText()
{
    TextControl control;
    NewTextTable look;
    look.firstLineDark = true;
    look.firstLineBack = 0x800000; // dark blue
    look.firstLineText = 0x00FFFF; // yellow
    const int id = InsertTextTable(control, look);
    QVERIFY(id > 0);
    // The new cells are empty: the colour must hold for text typed into them later.
    const int start = control.TableCellStart(id, 1, 1);
    QCOMPARE(control.SelStart(), start);
    QTest::keyClicks(&control, QStringLiteral("Name"));
    QCOMPARE(control.TableCellText(id, 1, 1), QStringLiteral("Name"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(ColourAt(control, start + i), 0x00FFFF);
    // Text set into another first-row cell takes it too; the second row does not.
    QVERIFY(control.SetTableCellText(id, 1, 2, QStringLiteral("Age")));
    QCOMPARE(ColourAt(control, control.TableCellStart(id, 1, 2)), 0x00FFFF);
    control.SetSelStart(control.TableCellStart(id, 2, 1));
    QTest::keyClicks(&control, QStringLiteral("x"));
    QVERIFY(ColourAt(control, control.TableCellStart(id, 2, 1)) != 0x00FFFF);
    QCOMPARE(Attribute(control, id, 1, 1, TextTables::Background), 0x800000);
    QCOMPARE(Attribute(control, id, 1, 2, TextTables::Background), 0x800000);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("colour.rtf"));
    QVERIFY(control.SaveFile(path, DocumentFormat::Rtf).ok);
    TextControl reloaded;
    QVERIFY(reloaded.LoadFile(path, DocumentFormat::Rtf).ok);
    QCOMPARE(reloaded.TableCellText(1, 1, 1), QStringLiteral("Name"));
    QCOMPARE(ColourAt(reloaded, reloaded.TableCellStart(1, 1, 1)), 0x00FFFF);
    QCOMPARE(Attribute(reloaded, 1, 1, 1, TextTables::Background), 0x800000);
}

void TstTextTableBuild::cellTextColour()
{
    TextControl control;
    const int id = control.TableInsert(2, 2);
    control.SetTableCellText(id, 2, 1, QStringLiteral("old\r\ntext"));
    control.SetSelStart(0);
    // Text already there takes the colour, and so does a paragraph added to the cell later.
    QVERIFY(control.SetTableCellTextColour(id, 2, 1, 0x0000C0));
    const int start = control.TableCellStart(id, 2, 1);
    QCOMPARE(ColourAt(control, start), 0x0000C0);
    QCOMPARE(ColourAt(control, start + 5), 0x0000C0); // "text", the second paragraph
    control.SetSelStart(start + 8);
    QTest::keyClick(&control, Qt::Key_Return);
    QTest::keyClicks(&control, QStringLiteral("new"));
    QCOMPARE(control.TableCellText(id, 2, 1), QStringLiteral("old\r\ntext\r\nnew"));
    QCOMPARE(ColourAt(control, start + 9), 0x0000C0);
    // Other cells keep theirs; no such cell, or no colour, changes nothing.
    control.SetTableCellText(id, 2, 2, QStringLiteral("plain"));
    QVERIFY(ColourAt(control, control.TableCellStart(id, 2, 2)) != 0x0000C0);
    QVERIFY(!control.SetTableCellTextColour(id, 3, 1, 0xFF));
    QVERIFY(!control.SetTableCellTextColour(id + 1, 1, 1, 0xFF));
    QVERIFY(!control.SetTableCellTextColour(id, 1, 1, -1));
    QVERIFY(!control.SetTableCellTextColour(id, 1, 1, 0x1000000));
}

void TstTextTableBuild::rowColours_data()
{
    QTest::addColumn<bool>("firstLineDark");
    QTest::addColumn<bool>("alternateLines");
    QTest::addColumn<QList<int>>("backgrounds"); // rows 1 .. 5; -1: the text's background

    constexpr int First = 0x202020;
    constexpr int Alternate = 0xC0FFC0;
    QTest::newRow("plain") << false << false << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("alternate") << false << true << QList<int>{-1, Alternate, -1, Alternate, -1};
    QTest::newRow("dark first") << true << false << QList<int>{First, -1, -1, -1, -1};
    QTest::newRow("both: pattern shifted")
        << true << true << QList<int>{First, -1, Alternate, -1, Alternate};
}

void TstTextTableBuild::rowColours()
{
    QFETCH(bool, firstLineDark);
    QFETCH(bool, alternateLines);
    QFETCH(QList<int>, backgrounds);
    TextControl control;
    control.SetBackColor(QColor(0xFF, 0xF0, 0xE0));
    const int page = ColourCode::Of(control.BackColor());
    NewTextTable look;
    look.rows = 5;
    look.columns = 3;
    look.firstLineDark = firstLineDark;
    look.firstLineBack = 0x202020;
    look.firstLineText = 0xFFFFFF;
    look.alternateLines = alternateLines;
    look.alternateColour = 0xC0FFC0;
    const int id = InsertTextTable(control, look);
    QVERIFY(id > 0);
    for (int r = 1; r <= 5; ++r) {
        const int expected = backgrounds.at(r - 1) < 0 ? page : backgrounds.at(r - 1);
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(Attribute(control, id, r, c, TextTables::Background), expected);
    }
}

void TstTextTableBuild::unsetColoursAreGreys()
{
    // A settings file that never had the colours holds 0 for all three.
    Settings &settings = App().settings;
    settings.TextTableFirstLineDark = 1;
    settings.TextTableAlternateLines = 1;
    const NewTextTable look = NewTextTableFromSettings(3, 2, 1800);
    QCOMPARE(look.firstLineBack, 0);
    TextControl control;
    const int id = InsertTextTable(control, look);
    QCOMPARE(Attribute(control, id, 1, 1, TextTables::Background), TextTableColours::DarkGrey);
    QCOMPARE(Attribute(control, id, 3, 1, TextTables::Background), TextTableColours::LightGrey);
    QTest::keyClicks(&control, QStringLiteral("T"));
    QCOMPARE(ColourAt(control, control.TableCellStart(id, 1, 1)), 0xFFFFFF);
    // The settings keep what they held.
    QCOMPARE(settings.TextTableFirstLineBackColour, 0);
    QCOMPARE(settings.TextTableFirstLineTextColour, 0);
    QCOMPARE(settings.TextTableAlternateColour, 0);
}

void TstTextTableBuild::blackChosenStaysBlack()
{
    // Black chosen by the user must not read back as "none chosen" (white text).
    const int stored = TextTableColours::Storable(Qt::black);
    QVERIFY(stored != 0);
    QCOMPARE(TextTableColours::FirstLineText(stored), stored);
    QVERIFY(QColor(ColourCode::ToColour(stored)).lightness() < 2);
    QCOMPARE(TextTableColours::Storable(QColor(0x10, 0x20, 0x30)), 0x302010);
    QCOMPARE(TextTableColours::Alternate(-5), TextTableColours::LightGrey); // a damaged file
}

void TstTextTableBuild::refusedInsideATable()
{
    TextControl control;
    control.SetText(QStringLiteral("text"));
    const int first = control.TableInsert(2, 2);
    control.SetTableCellText(first, 1, 1, QStringLiteral("in"));
    control.document()->setModified(false);
    control.SetSelStart(control.TableCellStart(first, 2, 2));
    const QString before = control.Text();
    QCOMPARE(InsertTextTable(control, NewTextTable{}), 0);
    QCOMPARE(control.Text(), before);
    QCOMPARE(control.TableAtInputPos(), first);
    QVERIFY(!control.document()->isModified());
    // A selection reaching into a table is refused too.
    control.SetSelStart(0);
    control.SetSelLength(int(control.Text().size()));
    QCOMPARE(InsertTextTable(control, NewTextTable{}), 0);
    QCOMPARE(control.Text(), before);
}

void TstTextTableBuild::oneStepToUndo()
{
    TextControl control;
    control.SetText(QStringLiteral("one\ntwo"));
    control.document()->setModified(false);
    control.SetSelStart(4);
    NewTextTable look;
    look.rows = 20;
    look.columns = 8;
    look.firstLineDark = true;
    look.alternateLines = true;
    QVERIFY(InsertTextTable(control, look) > 0);
    QVERIFY(control.document()->isModified());
    // One undo takes all of it away: the table, its measures and colours.
    control.document()->undo();
    QCOMPARE(control.Text(), QStringLiteral("one\ntwo"));
    QCOMPARE(TextTables::Tables(*control.document()).size(), 0);
}

void TstTextTableBuild::checkedValues_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("message"); // empty: taken

    const QString size =
        QStringLiteral("A text table has 1 to 100000 rows and 1 to 64 columns, and at most 1000000 cells.");
    QTest::newRow("defaults") << 4 << 2 << 1800 << 15 << 60 << 200 << QString();
    QTest::newRow("no border, no offset, no margin") << 1 << 1 << 1 << 0 << 0 << 0 << QString();
    QTest::newRow("no rows") << 0 << 2 << 1800 << 15 << 60 << 200 << size;
    QTest::newRow("65 columns") << 4 << 65 << 600 << 15 << 60 << 200 << size;
    QTest::newRow("too many cells") << 20000 << 64 << 600 << 15 << 60 << 200 << size;
    QTest::newRow("width 0") << 4 << 2 << 0 << 15 << 60 << 200
                             << QStringLiteral("The column width must lie between 1 and 31680.");
    QTest::newRow("negative border") << 4 << 2 << 1800 << -1 << 60 << 200
                                     << QStringLiteral("The cell border width must lie between 0 and 1440.");
    QTest::newRow("huge offset") << 4 << 2 << 1800 << 15 << 5000 << 200
                                 << QStringLiteral("The cell text offset must lie between 0 and 1440.");
    QTest::newRow("negative margin") << 4 << 2 << 1800 << 15 << 60 << -200
                                     << QStringLiteral("The left margin must lie between 0 and 31680.");
}

void TstTextTableBuild::checkedValues()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, width);
    QFETCH(int, border);
    QFETCH(int, offset);
    QFETCH(int, margin);
    QFETCH(QString, message);
    NewTextTable look;
    look.rows = rows;
    look.columns = columns;
    look.cellWidth = width;
    look.borderWidth = border;
    look.textOffset = offset;
    look.leftMargin = margin;
    QCOMPARE(CheckNewTextTable(look).value_or(QString()), message);
    if (rows == 0 || columns > 64) {
        TextControl control;
        QCOMPARE(InsertTextTable(control, look), 0);
        QVERIFY(!control.document()->isModified());
    }
}

void TstTextTableBuild::wholeNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QStringLiteral("1800") << 1800;
    QTest::newRow("blanks before") << QStringLiteral("  42") << 42;
    QTest::newRow("letters after") << QStringLiteral("12abc") << 12;
    QTest::newRow("nothing") << QString() << 0;
    QTest::newRow("no number") << QStringLiteral("wide") << 0;
    QTest::newRow("half to even, down") << QStringLiteral("2.5") << 2;
    QTest::newRow("half to even, up") << QStringLiteral("3.5") << 4;
    QTest::newRow("negative") << QStringLiteral("-15") << -15;
    QTest::newRow("hex") << QStringLiteral("&H10") << 16;
    QTest::newRow("too large") << QStringLiteral("1e99") << INT_MAX;
}

void TstTextTableBuild::wholeNumbers()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    QCOMPARE(TextTableValues::WholeNumber(typed), value);
}

QTEST_MAIN(TstTextTableBuild)
#include "tst_texttablebuild.moc"
