#include "appstate.h"
#include "elementlists.h"
#include "frmelements.h"
#include "nextmodal.h"
#include "textcontrol.h"

#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

/*
 * The symbols and shapes window: what it opens on, inserting a symbol or a
 * shape at the jotter's caret in its font and size, what it remembers for
 * the next opening, and its keys.
 */

namespace {

QPushButton *ButtonOf(const QWidget &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

/** The character format of the character that starts at @p position. */
QTextCharFormat FormatAt(const TextControl &control, int position)
{
    QTextCursor cursor(control.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

/** A jotter text "Hello world" with @p start .. @p start + @p length selected, not marked altered.
 */
void PrepareText(TextControl &control, int start, int length)
{
    control.SetText(QStringLiteral("Hello world"));
    control.SetSelStart(start);
    control.SetSelLength(length);
    control.document()->setModified(false);
}

} // namespace

class TstElementsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstOpening();
    void insertFirstSymbol();
    void rememberedForTheNextOpening_data();
    void rememberedForTheNextOpening();
    void shapeInsertedAsItsPicture_data();
    void shapeInsertedAsItsPicture();
    void typingGoesOnInTheFontBefore();
    void nothingChosen();
    void keys_data();
    void keys();
    void doubleClicks_data();
    void doubleClicks();
    void elementsCommand();
};

void TstElementsWindow::init()
{
    ResetApp();
}

void TstElementsWindow::firstOpening()
{
    TextControl control;
    frmElements window(control);

    QCOMPARE(window.windowTitle(), QStringLiteral("Shapes Wingdings; Symbols Cambria"));
    QVERIFY(
        !(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    for (QListWidget *list : {window.ShapeList(), window.SymbolList(), window.ShapeSizeList(),
                              window.SymbolSizeList()}) {
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->item(0)->isSelected());
    }
    QCOMPARE(App().jotter.ShapeSize, qint16(8));
    QCOMPARE(App().jotter.SymbolSize, qint16(8));

    QCOMPARE(window.ShapeList()->objectName(), QStringLiteral("lstShapes"));
    QCOMPARE(window.SymbolList()->objectName(), QStringLiteral("lstSymbols"));
    QCOMPARE(window.ShapeSizeList()->objectName(), QStringLiteral("lstShapeSize"));
    QCOMPARE(window.SymbolSizeList()->objectName(), QStringLiteral("lstSymbolSize"));
    QCOMPARE(window.ShapeList()->count(), 45);
    QCOMPARE(window.SymbolList()->count(), 89);
    QCOMPARE(window.ShapeSizeList()->count(), 9);
    QCOMPARE(window.SymbolSizeList()->item(8)->text(), QStringLiteral("16"));
    QCOMPARE(window.ShapeList()->font().family(), QStringLiteral("Wingdings"));
    QCOMPARE(window.ShapeList()->font().pointSizeF(), 18.0);
    QCOMPARE(window.SymbolList()->font().family(), QStringLiteral("Cambria"));
    QCOMPARE(window.SymbolList()->font().pointSizeF(), 15.75);
    // The shapes show as pictures: their font name is drawn with one that has them.
    QCOMPARE(QFontInfo(window.ShapeList()->font()).family(), QStringLiteral("Symbola"));

    const QList<QPair<const char *, QString>> captions = {
        {"Label1", QStringLiteral("Shapes")},
        {"Label2", QStringLiteral("Symbols")},
    };
    for (const auto &[name, caption] : captions)
        QCOMPARE(window.findChild<QLabel *>(QLatin1String(name))->text(), caption);
    const QList<QPair<const char *, QString>> buttons = {
        {"cmdAccept1", QStringLiteral("Insert S&hape")},
        {"cmdAccept2", QStringLiteral("Insert Sy&mbol")},
        {"cmdCancel", QStringLiteral("&Cancel")},
    };
    for (const auto &[name, caption] : buttons)
        QCOMPARE(ButtonOf(window, name)->text(), caption);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString shots = qEnvironmentVariable("LATTICA_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QVERIFY(window.grab().save(QDir(shots).filePath(QStringLiteral("frmElements.png"))));
        window.ShapeList()->setCurrentRow(30);
        window.SymbolList()->setCurrentRow(60);
        QVERIFY(
            window.grab().save(QDir(shots).filePath(QStringLiteral("frmElements-scrolled.png"))));
    }
}

void TstElementsWindow::insertFirstSymbol()
{
    TextControl control;
    PrepareText(control, 5, 0);
    frmElements window(control);
    window.show();
    ButtonOf(window, "cmdAccept2")->click();

    QCOMPARE(control.Text(), QString::fromUtf8("Hello— world"));
    const QTextCharFormat format = FormatAt(control, 5);
    QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Cambria")});
    QCOMPARE(format.fontPointSize(), 8.0);
    QCOMPARE(control.SelStart(), 6);
    QVERIFY(control.document()->isModified());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
    QCOMPARE(App().jotter.ElementsSymbolPosition, qint16(0));
}

void TstElementsWindow::rememberedForTheNextOpening_data()
{
    QTest::addColumn<bool>("symbol");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sizeRow");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("symbol at position 10") << true << 10 << 4 << QString::fromUtf8("¼");
    QTest::newRow("last symbol, largest size") << true << 88 << 8 << QString::fromUtf8("µ");
    QTest::newRow("shape at position 14") << false << 14 << 2 << ElementLists::ShapeCharacter(252);
    QTest::newRow("last shape") << false << 44 << 0 << ElementLists::ShapeCharacter(122);
}

void TstElementsWindow::rememberedForTheNextOpening()
{
    QFETCH(bool, symbol);
    QFETCH(int, row);
    QFETCH(int, sizeRow);
    QFETCH(QString, inserted);

    TextControl control;
    PrepareText(control, 0, 0);
    {
        frmElements window(control);
        (symbol ? window.SymbolSizeList() : window.ShapeSizeList())->setCurrentRow(sizeRow);
        (symbol ? window.SymbolList() : window.ShapeList())->setCurrentRow(row);
        if (symbol)
            window.InsertSymbol();
        else
            window.InsertShape();
    }
    QVERIFY(control.Text().startsWith(inserted));
    QCOMPARE(FormatAt(control, 0).fontPointSize(), double(8 + sizeRow));
    QCOMPARE(symbol ? App().jotter.SymbolSize : App().jotter.ShapeSize, qint16(8 + sizeRow));

    frmElements again(control);
    QCOMPARE((symbol ? again.SymbolList() : again.ShapeList())->currentRow(), row);
    QCOMPARE((symbol ? again.SymbolSizeList() : again.ShapeSizeList())->currentRow(), sizeRow);
    // The other list and size stay on their first entries.
    QCOMPARE((symbol ? again.ShapeList() : again.SymbolList())->currentRow(), 0);
    QCOMPARE((symbol ? again.ShapeSizeList() : again.SymbolSizeList())->currentRow(), 0);
    QCOMPARE(symbol ? App().jotter.ShapeSize : App().jotter.SymbolSize, qint16(8));
}

void TstElementsWindow::shapeInsertedAsItsPicture_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("first shape at the caret") << 0 << 223 << 5 << 0 << "Hello"
                                              << " world";
    QTest::newRow("check mark over the selection") << 14 << 252 << 6 << 5 << "Hello "
                                                   << "";
    QTest::newRow("hourglass at the start") << 43 << 54 << 0 << 0 << ""
                                            << "Hello world";
}

void TstElementsWindow::shapeInsertedAsItsPicture()
{
    QFETCH(int, row);
    QFETCH(int, code);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, before);
    QFETCH(QString, after);

    TextControl control;
    PrepareText(control, start, length);
    frmElements window(control);
    window.ShapeSizeList()->setCurrentRow(6);
    window.ShapeList()->setCurrentRow(row);
    ButtonOf(window, "cmdAccept1")->click();

    const QString shape = ElementLists::ShapeCharacter(code);
    QCOMPARE(control.Text(), before + shape + after);
    const QTextCharFormat format = FormatAt(control, int(before.size()));
    QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Wingdings")});
    QCOMPARE(format.fontPointSize(), 14.0);
    QCOMPARE(control.SelStart(), int(before.size() + shape.size()));
    QVERIFY(control.document()->isModified());
    QCOMPARE(App().jotter.ElementsShapePosition, qint16(row));
    QCOMPARE(App().jotter.ShapeSize, qint16(14));
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void TstElementsWindow::typingGoesOnInTheFontBefore()
{
    TextControl control;
    PrepareText(control, 5, 0);
    QTextCharFormat body;
    body.setFontFamilies(QStringList{QStringLiteral("DejaVu Sans")});
    body.setFontPointSize(11);
    QTextCursor all(control.document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(body);
    control.SetSelStart(5);

    frmElements window(control);
    window.InsertShape();
    control.SetSelText(QStringLiteral("x"));

    const QTextCharFormat typed =
        FormatAt(control, 5 + int(ElementLists::ShapeCharacter(223).size()));
    QCOMPARE(typed.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Sans")});
    QCOMPARE(typed.fontPointSize(), 11.0);
    QCOMPARE(FormatAt(control, 5).fontFamilies().toStringList(),
             QStringList{QStringLiteral("Wingdings")});
}

void TstElementsWindow::nothingChosen()
{
    TextControl control;
    PrepareText(control, 0, 5);
    frmElements window(control);
    window.SymbolList()->clearSelection();
    window.InsertSymbol();

    // The selection is replaced by nothing; the text counts as altered and the window closes.
    QCOMPARE(control.Text(), QStringLiteral(" world"));
    QVERIFY(control.document()->isModified());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(App().jotter.ElementsSymbolPosition, qint16(0));
}

void TstElementsWindow::keys_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<bool>("closed");

    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Enter in the shape list")
        << "lstShapes" << int(Qt::Key_Return) << none << true << true;
    QTest::newRow("keypad Enter in the shape list")
        << "lstShapes" << int(Qt::Key_Enter) << keypad << true << true;
    QTest::newRow("minus in the shape list")
        << "lstShapes" << int(Qt::Key_Minus) << none << true << true;
    QTest::newRow("keypad minus in the shape list")
        << "lstShapes" << int(Qt::Key_Minus) << keypad << true << true;
    QTest::newRow("Escape in the shape list")
        << "lstShapes" << int(Qt::Key_Escape) << none << false << true;
    QTest::newRow("Ctrl+minus in the shape list")
        << "lstShapes" << int(Qt::Key_Minus) << int(Qt::ControlModifier) << false << false;
    QTest::newRow("a letter in the shape list")
        << "lstShapes" << int(Qt::Key_A) << none << false << false;
    // Keys the other lists leave reach the window.
    QTest::newRow("Enter reaching the window")
        << "lstSymbolSize" << int(Qt::Key_Return) << none << true << true;
    QTest::newRow("Escape reaching the window")
        << "lstSymbols" << int(Qt::Key_Escape) << none << false << true;
}

void TstElementsWindow::keys()
{
    QFETCH(QString, where);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, inserted);
    QFETCH(bool, closed);

    TextControl control;
    PrepareText(control, 5, 0);
    frmElements window(control);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *list = window.findChild<QListWidget *>(where);
    list->setFocus();
    QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    const QString expected =
        inserted
            ? QStringLiteral("Hello") + ElementLists::ShapeCharacter(223) + QStringLiteral(" world")
            : QStringLiteral("Hello world");
    QCOMPARE(control.Text(), expected);
    QCOMPARE(control.document()->isModified(), inserted);
    QCOMPARE(window.isVisible(), !closed);
    if (closed)
        QCOMPARE(window.result(), int(inserted ? QDialog::Accepted : QDialog::Rejected));
}

void TstElementsWindow::doubleClicks_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("a symbol") << "lstSymbols" << 3 << QString::fromUtf8("’");
    QTest::newRow("a shape") << "lstShapes" << 2 << ElementLists::ShapeCharacter(225);
}

void TstElementsWindow::doubleClicks()
{
    QFETCH(QString, where);
    QFETCH(int, row);
    QFETCH(QString, inserted);

    TextControl control;
    PrepareText(control, 11, 0);
    frmElements window(control);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QListWidget *>(where);
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);

    QCOMPARE(control.Text(), QStringLiteral("Hello world") + inserted);
    QVERIFY(!window.isVisible());
}

void TstElementsWindow::elementsCommand()
{
    TextControl control;
    PrepareText(control, 11, 0);
    App().jotter.ElementsSymbolPosition = 1;
    QString caption;
    OnNextModal<frmElements>([&caption](frmElements *window) {
        caption = window->windowTitle();
        ButtonOf(*window, "cmdAccept2")->click();
    });
    ElementsCommand(control, nullptr);
    QCOMPARE(caption, QStringLiteral("Shapes Wingdings; Symbols Cambria"));
    QCOMPARE(control.Text(), QString::fromUtf8("Hello world•"));

    // Cancel leaves the text as it was.
    control.document()->setModified(false);
    OnNextModal<frmElements>([](frmElements *window) { ButtonOf(*window, "cmdCancel")->click(); });
    ElementsCommand(control, nullptr);
    QCOMPARE(control.Text(), QString::fromUtf8("Hello world•"));
    QVERIFY(!control.document()->isModified());
}

QTEST_MAIN(TstElementsWindow)
#include "tst_elementswindow.moc"
