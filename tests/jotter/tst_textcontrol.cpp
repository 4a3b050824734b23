#include "layoutreach.h"
#include "plaintext.h"
#include "rtfwriter.h"
#include "textcontrol.h"
#include "texttables.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMainWindow>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>

/*
 * The editor widget: positions and line ends, RTF selections, files and
 * their page, zoom as a view scale, view modes, keys offered to the owner
 * first, the clipboard and the table operations with a caret and typing.
 */

namespace {

// Paragraph texts of the control's document.
QStringList Paragraphs(const TextControl &control)
{
    QStringList paragraphs;
    for (QTextBlock block = control.document()->begin(); block.isValid(); block = block.next())
        paragraphs.append(block.text());
    return paragraphs;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstTextControl : public QObject
{
    Q_OBJECT

private slots:
    void lineEndsBecomeParagraphBreaks_data();
    void lineEndsBecomeParagraphBreaks();
    void offsetsOfTextAreSelectionPositions();
    void rtfSelectionKeepsFormat();
    void filesAndTheirPage();
    void failedLoadKeepsTheText();
    void zoomScalesTheViewOnly();
    void viewModes();
    void ownerSeesKeysFirst();
    void keyPressCanBeTaken();
    void clipboardSpeaksCrLf();
    void typingIntoATable();
    void tableIdsInsideAnEdit();
    void tableCellAttributesThroughTheControl();
    void tallTextIsLaidOutToItsEnd_data();
    void tallTextIsLaidOutToItsEnd();
    void zoomStaysWithinTheLayoutsReach();
    void caretGoesOnAcrossBands();
};

namespace {

// A text of @p lines short lines in @p points point type, made as the
// jotter's hand-over makes it, shown in @p control: some 110 pixels a line
// at 72 points, so 100,000 lines reach far past the layout's endless page.
void ShowTallText(TextControl &control, int lines, int points)
{
    QFont font = control.document()->defaultFont();
    font.setPointSize(points);
    control.document()->setDefaultFont(font);
    auto document = std::make_unique<QTextDocument>();
    FillPlainDocument(*document, QStringLiteral("row\r\n").repeated(lines));
    control.ShowNewText(std::move(document));
}

} // namespace

void TstTextControl::lineEndsBecomeParagraphBreaks_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo") << QStringList{QStringLiteral("one"), QStringLiteral("two")};
    QTest::newRow("LF") << QStringLiteral("one\ntwo") << QStringList{QStringLiteral("one"), QStringLiteral("two")};
    QTest::newRow("CR") << QStringLiteral("one\rtwo") << QStringList{QStringLiteral("one"), QStringLiteral("two")};
    QTest::newRow("mixed, empty lines kept")
        << QStringLiteral("a\r\n\nb\r\rc\r\n")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString(), QStringLiteral("c"), QString()};
}

void TstTextControl::lineEndsBecomeParagraphBreaks()
{
    QFETCH(QString, written);
    QFETCH(QStringList, paragraphs);

    TextControl control;
    control.SetText(written);
    QCOMPARE(Paragraphs(control), paragraphs);
    QCOMPARE(control.Text(), paragraphs.join(u'\n'));
    QCOMPARE(control.SelStart(), 0);

    // The same through the selection, in the middle of a text.
    control.SetText(QStringLiteral("[]"));
    control.SetSelStart(1);
    control.SetSelText(written);
    QCOMPARE(control.Text(), QStringLiteral("[") + paragraphs.join(u'\n') + QStringLiteral("]"));
    QCOMPARE(control.SelStart(), 1 + int(paragraphs.join(u'\n').size()));
}

void TstTextControl::offsetsOfTextAreSelectionPositions()
{
    // Find and replace work on Text() and select through SelStart/SelLength.
    TextControl control;
    control.SetText(QStringLiteral("first line\r\nsecond\u00a0line\r\n"));
    control.moveCursor(QTextCursor::End);
    control.TableInsert(2, 2);
    control.SetTableCellText(1, 1, 2, QStringLiteral("in a cell"));
    control.SetTableCellText(1, 2, 1, QStringLiteral("cell\r\nlines"));
    const QString text = control.Text();
    for (const QString &word : {QStringLiteral("second line"), QStringLiteral("in a cell"),
                                QStringLiteral("cell\nlines"), QStringLiteral("line\nsecond")}) {
        const int at = int(text.indexOf(word));
        QVERIFY2(at >= 0, qPrintable(word));
        control.SetSelStart(at);
        control.SetSelLength(int(word.size()));
        QCOMPARE(control.SelStart(), at);
        QCOMPARE(control.SelLength(), int(word.size()));
        QCOMPARE(control.SelText(), word);
    }
    // A selection over cells reads as the text does.
    const int start = int(text.indexOf(QStringLiteral("line\n")));
    control.SetSelStart(start);
    control.SetSelLength(int(text.size()) - start);
    QCOMPARE(control.SelText(), text.mid(start));
    // Out of range: clamped, never a crash.
    control.SetSelStart(-5);
    QCOMPARE(control.SelStart(), 0);
    control.SetSelStart(1 << 30);
    QCOMPARE(control.SelStart(), int(text.size()));
    control.SetSelLength(10);
    QCOMPARE(control.SelLength(), 0);
}

void TstTextControl::rtfSelectionKeepsFormat()
{
    TextControl source;
    source.SetText(QStringLiteral("plain bold plain"));
    source.SetSelStart(6);
    source.SetSelLength(4);
    source.setFontWeight(QFont::Bold);
    source.SetForeColor(QColor(0x12, 0x34, 0x56));
    const QByteArray rtf = source.RTFSelText();
    QVERIFY(rtf.startsWith("{\\rtf1"));

    TextControl target;
    target.SetText(QStringLiteral("<>"));
    target.SetSelStart(1);
    target.SetRTFSelText(rtf);
    QCOMPARE(target.Text(), QStringLiteral("<bold>"));
    QTextCursor cursor(target.document());
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0x12, 0x34, 0x56));

    // Nothing selected: an empty document; no RTF at all: inserted as text.
    source.SetSelLength(0);
    QVERIFY(source.RTFSelText().startsWith("{\\rtf1"));
    target.SetRTFSelText("not rtf");
    QCOMPARE(target.Text(), QStringLiteral("<boldnot rtf>"));
}

void TstTextControl::filesAndTheirPage()
{
    QTemporaryDir folder;
    const QString rtfPath = folder.filePath(QStringLiteral("page.rtf"));
    {
        QFile file(rtfPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl1417\\margr1134\\margt850\\margb567 "
                   "First\\par Second\\par}");
    }
    TextControl control;
    QSignalSpy pageChanged(&control, &TextControl::PageChanged);
    QVERIFY(control.LoadFile(rtfPath, DocumentFormat::Rtf).ok);
    QCOMPARE(control.Text(), QStringLiteral("First\nSecond"));
    QCOMPARE(control.PageWidth(), 11906);
    QCOMPARE(control.PageMarginL(), 1417);
    QCOMPARE(control.PageMarginR(), 1134);
    QCOMPARE(control.Page().bottomTwips, 567);
    QCOMPARE(pageChanged.count(), 1);
    // The view does not show the file's margins as the document's own.
    QCOMPARE(control.document()->rootFrame()->frameFormat().leftMargin(), control.document()->documentMargin());

    DocumentPage page = control.Page();
    page.leftTwips = 2000;
    control.SetPage(page);
    const QString saved = folder.filePath(QStringLiteral("saved.rtf"));
    QVERIFY(control.SaveFile(saved, DocumentFormat::Rtf).ok);
    QVERIFY(ReadAll(saved).contains("\\paperw11906\\paperh16838\\margl2000\\margr1134\\margt850\\margb567"));
    TextControl again;
    QVERIFY(again.LoadFile(saved, DocumentFormat::Rtf).ok);
    QCOMPARE(again.Page(), page);

    const QString text = folder.filePath(QStringLiteral("saved.txt"));
    QVERIFY(control.SaveFile(text, DocumentFormat::PlainText).ok);
    QCOMPARE(ReadAll(text), QByteArray("First\r\nSecond"));
    // Saving changed nothing of the document.
    QVERIFY(control.SaveFile(saved, DocumentFormat::Rtf).ok);
    QCOMPARE(control.document()->availableUndoSteps(), 1); // the page change only
}

void TstTextControl::failedLoadKeepsTheText()
{
    QTemporaryDir folder;
    TextControl control;
    control.SetText(QStringLiteral("keep me"));
    const DocumentReadResult result =
        control.LoadFile(folder.filePath(QStringLiteral("missing.rtf")), DocumentFormat::Rtf);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(control.Text(), QStringLiteral("keep me"));
}

void TstTextControl::zoomScalesTheViewOnly()
{
    TextControl control;
    control.resize(600, 400);
    control.SetViewMode(2);
    QTextCursor cursor(control.document());
    QTextCharFormat big;
    big.setFontPointSize(20);
    cursor.insertText(QStringLiteral("Twenty points"), big);
    cursor.insertBlock();
    control.TableInsert(2, 2);
    control.SetTableCellText(1, 1, 1, QStringLiteral("cell"));
    const QByteArray before = WriteRtf(*control.document());
    const qreal width = control.document()->documentLayout()->blockBoundingRect(control.document()->begin()).width();
    const qreal height = control.document()->documentLayout()->documentSize().height();

    QSignalSpy zoomed(&control, &TextControl::ZoomChanged);
    control.SetZoom(200);
    QCOMPARE(control.Zoom(), 200);
    QCOMPARE(zoomed.count(), 1);
    QCOMPARE(WriteRtf(*control.document()), before);
    QCOMPARE(control.document()->begin().charFormat().fontPointSize(), 0.0); // untouched formats
    // Text with explicit sizes grows with the view: twice as high at 200%.
    const qreal zoomedHeight = control.document()->documentLayout()->documentSize().height();
    QVERIFY2(zoomedHeight > 1.8 * height && zoomedHeight < 2.2 * height,
             qPrintable(QStringLiteral("%1 -> %2").arg(height).arg(zoomedHeight)));
    Q_UNUSED(width);

    control.SetZoom(1000);
    QCOMPARE(control.Zoom(), 400);
    control.SetZoom(1);
    QCOMPARE(control.Zoom(), 10);
    control.SetZoom(100);
    QCOMPARE(WriteRtf(*control.document()), before);
    QCOMPARE(control.document()->documentLayout()->documentSize().height(), height);
}

void TstTextControl::viewModes()
{
    TextControl control;
    QSignalSpy changed(&control, &TextControl::ViewModeChanged);
    QCOMPARE(control.ViewMode(), 0);
    DocumentPage page;
    page.widthTwips = 12000;
    page.leftTwips = 1500;
    page.rightTwips = 1500;
    control.SetPage(page);
    // Mode 0 wraps at the page's text width (600 pixels) and the view's margins.
    QCOMPARE(control.lineWrapMode(), QTextEdit::FixedPixelWidth);
    const int margins = int(2 * control.document()->documentMargin());
    QCOMPARE(control.lineWrapColumnOrWidth(), 600 + margins);
    control.SetZoom(150);
    QCOMPARE(control.lineWrapColumnOrWidth(), (600 + margins) * 3 / 2);
    control.SetViewMode(2);
    QCOMPARE(control.lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(changed.count(), 1);
    control.SetViewMode(1); // not a mode of ours: taken as 0
    QCOMPARE(control.ViewMode(), 0);
    QCOMPARE(control.lineWrapMode(), QTextEdit::FixedPixelWidth);
    QCOMPARE(changed.count(), 2);

    control.SetShowControlChars(true);
    QVERIFY(control.document()->defaultTextOption().flags() & QTextOption::ShowLineAndParagraphSeparators);
    QVERIFY(control.document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    control.SetShowControlChars(false);
    QCOMPARE(control.document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces, 0);
}

void TstTextControl::ownerSeesKeysFirst()
{
    QMainWindow window;
    auto *control = new TextControl(&window);
    window.setCentralWidget(control);
    auto *bold = new QAction(&window);
    bold->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    window.addAction(bold);
    QSignalSpy actionFired(bold, &QAction::triggered);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    control->setFocus();
    control->SetText(QStringLiteral("some text"));

    QList<int> seen;
    QList<int> taken{Qt::Key_A, Qt::Key_B, Qt::Key_F3};
    connect(control, &TextControl::KeyDown, this, [&](TextKey &key) {
        if (key.key != Qt::Key_Control) // pressed on its own before Ctrl+A
            seen.append(key.key);
        key.handled = taken.contains(key.key) && (key.modifiers & Qt::ControlModifier || key.key == Qt::Key_F3);
    });

    // Ctrl+A is the editor's "select all" and Ctrl+B the window's shortcut:
    // the owner takes both first, and each press is offered once.
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(control->SelLength(), 0);
    QTest::keyClick(control, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(actionFired.count(), 0);
    QTest::keyClick(control, Qt::Key_F3);
    QCOMPARE(seen, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_F3}));

    // Keys the owner leaves go on as ever.
    taken.clear();
    seen.clear();
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(control->SelLength(), int(control->Text().size()));
    QTest::keyClick(control, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(actionFired.count(), 1);
    QTest::keyClick(control, Qt::Key_X);
    QCOMPARE(control->Text(), QStringLiteral("x"));
    QCOMPARE(seen, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_X}));
}

void TstTextControl::keyPressCanBeTaken()
{
    TextControl control;
    QString typed;
    connect(&control, &TextControl::KeyPress, this, [&](TextKey &key) {
        typed += key.text;
        key.handled = key.text == QStringLiteral("#");
    });
    QTest::keyClicks(&control, QStringLiteral("a#b"));
    QCOMPARE(control.Text(), QStringLiteral("ab"));
    QCOMPARE(typed, QStringLiteral("a#b"));
    // Keys that type nothing raise no key press.
    QTest::keyClick(&control, Qt::Key_Left);
    QCOMPARE(typed, QStringLiteral("a#b"));
}

void TstTextControl::clipboardSpeaksCrLf()
{
    TextControl control;
    control.SetText(QStringLiteral("one\ntwo"));
    control.selectAll();
    control.copy();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), QStringLiteral("one\r\ntwo"));
    QVERIFY(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));

    // Pasted plain text with CR LF: one paragraph break per line end.
    auto *plain = new QMimeData;
    plain->setText(QStringLiteral("a\r\nb\r\n"));
    QApplication::clipboard()->setMimeData(plain);
    control.SetText(QString());
    control.paste();
    QCOMPARE(Paragraphs(control), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
}

void TstTextControl::typingIntoATable()
{
    TextControl control;
    control.resize(500, 300);
    control.show();
    control.SetText(QStringLiteral("above"));
    control.moveCursor(QTextCursor::End);
    const int id = control.TableInsert(2, 3);
    QCOMPARE(id, 1);
    QCOMPARE(control.TableRows(id), 2);
    QCOMPARE(control.TableColumns(id), 3);
    // The caret waits in the first cell.
    QCOMPARE(control.TableAtInputPos(), id);
    QCOMPARE(control.TableRowAtInputPos(), 1);
    QCOMPARE(control.TableColAtInputPos(), 1);
    QVERIFY(control.InTable());
    QCOMPARE(control.TableInsert(1, 1), 0); // never a table in a table

    // A coloured cell: typed text takes no colour of its own from it.
    QVERIFY(control.SetTableCellAttribute(id, 2, 3, TextTables::Background, 0x00FFFF));
    control.SetSelStart(control.TableCellStart(id, 2, 3));
    QCOMPARE(control.TableRowAtInputPos(), 2);
    QCOMPARE(control.TableColAtInputPos(), 3);
    QTest::keyClicks(&control, QStringLiteral("typed"));
    QTest::keyClick(&control, Qt::Key_Return);
    QTest::keyClicks(&control, QStringLiteral("here"));
    QCOMPARE(control.TableCellText(id, 2, 3), QStringLiteral("typed\r\nhere"));
    QTextCursor cursor(control.document());
    cursor.setPosition(control.TableCellStart(id, 2, 3) + 1);
    QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::BackgroundBrush));
    QCOMPARE(control.TableCellAttribute(id, 2, 3, TextTables::Background), 0x00FFFF);
    // A cell without a colour shows the text's background.
    control.SetBackColor(QColor(0x10, 0x20, 0x30));
    QCOMPARE(control.TableCellAttribute(id, 1, 1, TextTables::Background), 0x302010);

    // Rows go with the caret's row.
    control.SetSelStart(control.TableCellStart(id, 1, 2));
    QVERIFY(control.TableDeleteLines());
    QCOMPARE(control.TableRows(id), 1);
    QCOMPARE(control.TableCellText(id, 1, 3), QStringLiteral("typed\r\nhere"));
    control.SetSelStart(0);
    QVERIFY(!control.TableDeleteLines());
    QCOMPARE(control.TableAtInputPos(), 0);
}

void TstTextControl::tableIdsInsideAnEdit()
{
    // A dialog inserts and formats a table as one edit; its id holds throughout.
    TextControl control;
    control.SetText(QStringLiteral("text"));
    control.moveCursor(QTextCursor::End);
    control.document()->clearUndoRedoStacks();
    control.BeginEdit();
    control.BeginEdit(); // nested
    const int id = control.TableInsert(3, 2);
    QCOMPARE(id, 1);
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 2; ++column) {
            QVERIFY(control.SetTableCellAttribute(id, row, column, TextTables::Width, 1800));
            QVERIFY(control.SetTableCellText(id, row, column, QStringLiteral("%1%2").arg(row).arg(column)));
        }
    }
    QCOMPARE(control.TableCellText(id, 3, 2), QStringLiteral("32"));
    QCOMPARE(control.TableCellStart(id, 1, 1) > 0, true);
    control.EndEdit();
    control.EndEdit();
    control.EndEdit(); // one too many: nothing happens
    QCOMPARE(control.TableCellText(id, 2, 1), QStringLiteral("21"));
    control.document()->undo();
    QCOMPARE(control.Text(), QStringLiteral("text"));
}

void TstTextControl::tableCellAttributesThroughTheControl()
{
    TextControl control;
    const int id = control.TableInsert(1, 2);
    QVERIFY(id > 0);
    // A new table fills the page's text width in equal cells.
    const int width = control.Page().TextWidthTwips() / 2;
    QCOMPARE(control.TableCellAttribute(id, 1, 1, TextTables::Width), width);
    QCOMPARE(control.TableCellAttribute(id, 1, 2, TextTables::Position), width);
    QVERIFY(control.SetTableCellAttribute(id, 1, 2, TextTables::BorderWidth, 45));
    QCOMPARE(control.TableCellAttribute(id, 1, 2, TextTables::BorderWidth), 45);
    // Failures are quiet: no such table, cell or attribute.
    QCOMPARE(control.TableCellAttribute(id + 1, 1, 1, TextTables::Width), 0);
    QVERIFY(!control.SetTableCellAttribute(id, 2, 1, TextTables::Width, 100));
    QCOMPARE(control.TableCellText(id, 1, 3), QString());
    QCOMPARE(control.TableCellStart(id, 1, 3), -1);
    QCOMPARE(control.TableRows(0), 0);
}


void TstTextControl::tallTextIsLaidOutToItsEnd_data()
{
    QTest::addColumn<int>("viewMode");
    QTest::newRow("wrapped at the page") << 0;
    QTest::newRow("wrapped at the window, then resized") << 2;
}

void TstTextControl::tallTextIsLaidOutToItsEnd()
{
    QFETCH(int, viewMode);
    TextControl control;
    control.resize(600, 400);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    ShowTallText(control, 100000, 72);
    control.SetViewMode(viewMode);
    if (viewMode == 2)
        control.resize(700, 400); // the view sets its own page again
    QCOMPARE(control.document()->pageSize().height(), LayoutReach::TallPageHeight);

    // Laid out down to the last line (beyond the endless page this never ends)
    // and painted there.
    QAbstractTextDocumentLayout *layout = control.document()->documentLayout();
    const QRectF last = layout->blockBoundingRect(control.document()->lastBlock());
    const QRectF first = layout->blockBoundingRect(control.document()->firstBlock());
    QVERIFY2(last.top() > 1.1 * 8388607, qPrintable(QString::number(last.top())));
    QVERIFY(last.top() < 100000 * first.height() * 1.01);
    control.moveCursor(QTextCursor::End);
    control.ensureCursorVisible();
    QVERIFY(control.verticalScrollBar()->value() > 8388607);
    control.viewport()->repaint();
    // Typing at the end, where the layout takes a line at a time.
    control.SetSelText(QStringLiteral("end"));
    QCOMPARE(control.document()->lastBlock().text(), QStringLiteral("end"));
}

void TstTextControl::zoomStaysWithinTheLayoutsReach()
{
    TextControl control;
    control.resize(600, 400);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    ShowTallText(control, 100000, 72);
    const double height = LayoutReach::EstimatedHeight(*control.document(),
                                                       QFontMetricsF(control.document()->defaultFont()).lineSpacing());
    control.SetZoom(400);
    QVERIFY(control.Zoom() > 100);
    QVERIFY2(control.Zoom() < 400 && height * control.Zoom() / 100 <= LayoutReach::MaxHeight,
             qPrintable(QString::number(control.Zoom())));
    control.SetZoom(50);
    QCOMPARE(control.Zoom(), 50);
}

void TstTextControl::caretGoesOnAcrossBands()
{
    // A table of 100 rows is laid out in bands of 40: the keys go from row
    // 40 to row 41 and back as in one table, and typing lands in the cell.
    TextControl control;
    control.resize(600, 400);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    const int id = control.TableInsert(100, 2);
    QCOMPARE(control.TableRows(id), 100);
    control.setFocus();
    control.SetSelStart(control.TableCellStart(id, TextTables::BandRows, 2));
    QTest::keyClick(&control, Qt::Key_Down);
    QCOMPARE(control.TableRowAtInputPos(), TextTables::BandRows + 1);
    QCOMPARE(control.TableColAtInputPos(), 2);
    QTest::keyClicks(&control, QStringLiteral("x"));
    QCOMPARE(control.TableCellText(id, TextTables::BandRows + 1, 2), QStringLiteral("x"));
    QTest::keyClick(&control, Qt::Key_Home);
    QTest::keyClick(&control, Qt::Key_Up);
    QCOMPARE(control.TableRowAtInputPos(), TextTables::BandRows);
    QCOMPARE(control.TableColAtInputPos(), 2);
    QCOMPARE(control.TableAtInputPos(), id);
}

QTEST_MAIN(TstTextControl)
#include "tst_textcontrol.moc"
