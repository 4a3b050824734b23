#include "appstate.h"
#include "celleditcommand.h"
#include "frmedoptions.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "frmtimedate.h"
#include "recordingmessenger.h"
#include "settingsfile.h"
#include "tablegrid.h"
#include "tablemodel.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Placement = std::array<qint32, 4>;

/**
 * Makes @p window the active one, as the window system does when a window
 * comes up or a window over it goes (the test platform does neither at once).
 */
void Activate(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

/**
 * Runs @p act on the next modal window of type T as soon as it is up; @p seen
 * tells whether it came. A window that @p act leaves open is hidden after it,
 * so a failed check ends the modal loop instead of hanging the test; with no
 * such window for five seconds the watch gives up.
 */
template <typename T> void OnNext(bool &seen, std::function<void(T *)> act)
{
    seen = false;
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, act, &seen] {
        auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window) {
            if (++*ticks > 500) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        seen = true;
        Activate(window);
        act(window);
        if (window->isVisible())
            window->hide();
    });
    timer->start();
}

/** A key pressed in @p widget's window, which is made the active one first as a person's click
 * would. */
void Key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Without a window manager a late activation of another window can
    // still arrive; the keys of a window work only while it is active, so the
    // activation is checked again after a moment.
    for (int attempt = 0; attempt < 5 && QApplication::activeWindow() != widget->window(); ++attempt) {
        Activate(widget->window());
        QTest::qWait(20);
    }
    QTest::keyClick(widget, key, modifiers);
}

/** Replaces the whole box text by typing @p text (nothing typed leaves it empty). */
void TypeOver(QPlainTextEdit *box, const QString &text)
{
    Key(box, Qt::Key_A, Qt::ControlModifier);
    Key(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

/** Closes @p window as the window system's close box does. */
void CloseBox(QWidget *window)
{
    window->windowHandle()->close();
}

QToolButton *Button(QWidget *window, const char *name)
{
    return window->findChild<QToolButton *>(QLatin1String(name));
}

} // namespace

class TestCellEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The rules, without windows.
    void editedCellText_data();
    void editedCellText();
    void answerDecides_data();
    void answerDecides();
    void dateText_data();
    void dateText();
    void timeText_data();
    void timeText();
    void placedRect_data();
    void placedRect();
    void openingRect_data();
    void openingRect();

    // The windows, driven with keys.
    void entryPointsOpenTheCell_data();
    void entryPointsOpenTheCell();
    void editorLooks();
    void unchangedLeavesTheCellAlone_data();
    void unchangedLeavesTheCellAlone();
    void leavingAfterAChange_data();
    void leavingAfterAChange();
    void lineBreaksAreStoredAndShownAgain();
    void otherCharactersPassUnchanged();
    void newRowLineAppendsARow_data();
    void newRowLineAppendsARow();
    void viewAndCurrentCellStay();
    void dateTimeInsertsAtTheCaret_data();
    void dateTimeInsertsAtTheCaret();
    void dateTimeOpensAtTheChoicesAndStaysOpen();
    void placement_data();
    void placement();
    void reopensWhereClosedAfterARestart();

private:
    /** A table of @p rows rows by 2 columns ("r<row>c<col>") in its window; the cell (1, 1) is
     * current. */
    frmTBLchild *OpenTable(int rows);
    TableSlot &Table() { return App().tables.Slot(m_idx); }
    /** Opens the editor on the current cell, runs @p act in it; false when it never came. */
    bool Edit(std::function<void(frmEdOptions *)> act);

    QTemporaryDir m_dir;
    frmMDIParent *m_main = nullptr;
    RecordingMessenger *m_messages = nullptr;
    frmTBLchild *m_window = nullptr;
    TableIndex m_idx = 0;
};

void TestCellEditor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The AM / PM marks of one known locale, whatever the machine's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestCellEditor::init()
{
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    App().tables.SizeTableStore(1);
    m_messages = new RecordingMessenger;
    m_main = new frmMDIParent;
    m_main->setGeometry(50, 60, 700, 500);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    Activate(m_main);
}

void TestCellEditor::cleanup()
{
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    delete m_main;
    m_main = nullptr;
    delete m_messages;
    m_messages = nullptr;
    m_window = nullptr;
}

frmTBLchild *TestCellEditor::OpenTable(int rows)
{
    m_idx = App().tables.AllocateTableSlot();
    TableSlot &t = Table();
    t.TablePath = m_dir.filePath(QStringLiteral("people.tbx"));
    t.TableColCount = 2;
    t.TableColCaptions = {QStringLiteral("Name"), QStringLiteral("Note")};
    for (int r = 0; r < rows; ++r) {
        t.AppendRow();
        t.SetCell(r, 0, QStringLiteral("r%1c0").arg(r));
        t.SetCell(r, 1, QStringLiteral("r%1c1").arg(r));
    }
    m_window = new frmTBLchild;
    m_window->SetTag(QString::number(m_idx));
    m_main->AddTableWindow(m_window);
    m_window->BuildGridColumns(m_idx);
    m_window->ApplyTableFont();
    m_window->ApplyCellSize();
    t.TableModified = false;
    if (rows > 1)
        m_window->Grid()->MoveToCell(1, 1);
    return m_window;
}

bool TestCellEditor::Edit(std::function<void(frmEdOptions *)> act)
{
    bool seen = false;
    OnNext<frmEdOptions>(seen, act);
    m_window->MenuEdit_EditCell_Clack();
    return seen;
}

// ---------------------------------------------------------------- rules

void TestCellEditor::editedCellText_data()
{
    QTest::addColumn<QString>("former");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("cell");
    QTest::newRow("replace") << "abc"
                             << "def" << 2 << true << "def";
    QTest::newRow("append after one space") << "abc"
                                            << "def" << 1 << true << "abc def";
    QTest::newRow("append to an empty cell: leading space") << ""
                                                            << "def" << 1 << true << " def";
    QTest::newRow("leave") << "abc"
                           << "def" << 0 << false << "";
    QTest::newRow("empty text replaces nothing") << "abc"
                                                 << "" << 2 << false << "";
    QTest::newRow("spaces only replace nothing") << "abc"
                                                 << "   " << 2 << false << "";
    QTest::newRow("spaces only append nothing") << "abc"
                                                << "  " << 1 << false << "";
    QTest::newRow("spaces around a text are kept") << "abc"
                                                   << " d " << 2 << true << " d ";
    QTest::newRow("a line break is a text") << "abc"
                                            << "\r\n"
                                            << 2 << true << "\r\n";
    QTest::newRow("lines appended as they are") << "a\r\nb"
                                                << "c\r\nd" << 1 << true << "a\r\nb c\r\nd";
    QTest::newRow("unknown result leaves the cell") << "abc"
                                                    << "def" << 3 << false << "";
}

void TestCellEditor::editedCellText()
{
    QFETCH(QString, former);
    QFETCH(QString, edited);
    QFETCH(int, accepted);
    QFETCH(bool, changes);
    QFETCH(QString, cell);
    const std::optional<QString> text = EditedCellText(former, edited, qint16(accepted));
    QCOMPARE(text.has_value(), changes);
    if (changes)
        QCOMPARE(*text, cell);
}

void TestCellEditor::answerDecides_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("yes replaces") << int(MessageButton::Yes) << int(frmEdOptions::ReplaceCell);
    QTest::newRow("no appends") << int(MessageButton::No) << int(frmEdOptions::AppendToCell);
    QTest::newRow("cancel stays") << int(MessageButton::Cancel) << -1;
    QTest::newRow("no answer stays") << int(MessageButton::None) << -1;
}

void TestCellEditor::answerDecides()
{
    QFETCH(int, answer);
    QFETCH(int, result);
    QCOMPARE(int(frmEdOptions::ResultOfAnswer(MessageButton(answer))), result);
}

void TestCellEditor::dateText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::newRow("month first") << QDate(2024, 3, 7) << 0 << "03/07/24";
    QTest::newRow("day first") << QDate(2024, 3, 7) << 1 << "07.03.24";
    QTest::newRow("nothing chosen: day first") << QDate(2024, 3, 7) << -1 << "07.03.24";
    QTest::newRow("choice from an edited file: day first") << QDate(2024, 3, 7) << 9 << "07.03.24";
    QTest::newRow("two-digit parts") << QDate(1999, 12, 31) << 0 << "12/31/99";
    QTest::newRow("year 2000") << QDate(2000, 1, 1) << 1 << "01.01.00";
}

void TestCellEditor::dateText()
{
    QFETCH(QDate, date);
    QFETCH(int, choice);
    QFETCH(QString, text);
    // The separators belong to the forms: a locale with others changes nothing.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(frmTimeDate::DateText(date, choice), text);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestCellEditor::timeText_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    QTest::newRow("afternoon, 12-hour") << QTime(15, 4) << 0 << us << "03:04 PM";
    QTest::newRow("morning, 12-hour") << QTime(9, 30) << 0 << us << "09:30 AM";
    QTest::newRow("midnight is 12 AM") << QTime(0, 5) << 0 << us << "12:05 AM";
    QTest::newRow("noon is 12 PM") << QTime(12, 0) << 0 << us << "12:00 PM";
    QTest::newRow("the locale's own mark")
        << QTime(15, 4) << 0 << japan << QStringLiteral("03:04 ") + japan.pmText();
    QTest::newRow("24-hour") << QTime(15, 4) << 1 << us << "15:04";
    QTest::newRow("24-hour, midnight") << QTime(0, 5) << 1 << us << "00:05";
    QTest::newRow("nothing chosen: 24-hour") << QTime(9, 7) << -1 << us << "09:07";
}

void TestCellEditor::timeText()
{
    QFETCH(QTime, time);
    QFETCH(int, choice);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(frmTimeDate::TimeText(time, choice, locale), text);
}

void TestCellEditor::placedRect_data()
{
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<QRect>("rect");
    const QRect main(50, 60, 700, 500);
    QTest::newRow("all zeros: over the main window") << Placement{0, 0, 0, 0} << main;
    QTest::newRow("stored place, twips to pixels")
        << Placement{1500, 1200, 6000, 4500} << QRect(100, 80, 400, 300);
    QTest::newRow("each zero from the main window")
        << Placement{1500, 0, 0, 4500} << QRect(100, 60, 700, 300);
    QTest::newRow("negative place kept")
        << Placement{-300, -150, 6000, 4500} << QRect(-20, -10, 400, 300);
}

void TestCellEditor::placedRect()
{
    QFETCH(Placement, placement);
    QFETCH(QRect, rect);
    QCOMPARE(frmEdOptions::PlacedRect(placement, QRect(50, 60, 700, 500)), rect);
}

void TestCellEditor::openingRect_data()
{
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("on the first screen: stays")
        << Placement{1500, 1500, 6000, 4500} << QRect(100, 100, 400, 300);
    QTest::newRow("on the second screen: stays")
        << Placement{18000, 1500, 6000, 4500} << QRect(1200, 100, 400, 300);
    QTest::newRow("off every screen: back on the primary")
        << Placement{150000, 150000, 6000, 4500} << QRect(624, 468, 400, 300);
    QTest::newRow("left of every screen")
        << Placement{-30000, 1500, 6000, 4500} << QRect(0, 100, 400, 300);
    QTest::newRow("larger than the screen: shrinks")
        << Placement{1500, 1500, 15000, 15000} << QRect(24, 0, 1000, 768);
    QTest::newRow("less than the least size: the least size")
        << Placement{1500, 1500, 150, 150}
        << QRect(100, 100, Twips::ToPixels(4000), Twips::ToPixels(2400));
}

void TestCellEditor::openingRect()
{
    QFETCH(Placement, placement);
    QFETCH(QRect, rect);
    const QList<QRect> screens = {QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
    QCOMPARE(frmEdOptions::OpeningRect(placement, QRect(50, 60, 700, 500), screens), rect);
}

// ---------------------------------------------------------------- windows

void TestCellEditor::entryPointsOpenTheCell_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("F12") << "F12";
    QTest::newRow("toolbar button") << "toolbar";
    QTest::newRow("button in the current cell") << "cell button";
}

void TestCellEditor::entryPointsOpenTheCell()
{
    QFETCH(QString, way);
    OpenTable(3);
    Table().SetCell(1, 1, QStringLiteral("abc"));
    QString shown;
    QString caption;
    bool seen = false;
    OnNext<frmEdOptions>(seen, [&](frmEdOptions *editor) {
        shown = editor->TextBox()->toPlainText();
        caption = editor->windowTitle();
        Key(editor->TextBox(), Qt::Key_Q, Qt::ControlModifier);
    });
    TableGrid *grid = m_window->Grid();
    if (way == QLatin1String("F12"))
        Key(grid, Qt::Key_F12);
    else if (way == QLatin1String("toolbar"))
        m_main->findChild<QToolButton *>(QStringLiteral("cmdEditCell"))->click();
    else
        grid->CellButton()->click();
    QVERIFY(seen);
    QCOMPARE(shown, QStringLiteral("abc"));
    QCOMPARE(caption, QStringLiteral("Editing cell contents ( Shortcuts: ") +
                          App().settings.ShortcutFilePath + QStringLiteral(" )"));
    QVERIFY(m_messages->shown.isEmpty());
}

void TestCellEditor::editorLooks()
{
    OpenTable(3);
    QStringList tips;
    QList<int> lefts;
    QList<int> tops;
    QStringList menuItems;
    QString family;
    qreal size = 0;
    QColor background;
    QSize smallest;
    bool minimizeBox = true;
    bool maximizeBox = true;
    QVERIFY(Edit([&](frmEdOptions *editor) {
        for (const char *name : {"cmdExit", "cmdSave", "cmdShortcuts", "cmdDateTime"}) {
            QToolButton *button = Button(editor, name);
            QVERIFY(button);
            QVERIFY(!button->icon().isNull());
            tips << button->toolTip();
            lefts << button->x();
            tops << button->y();
        }
        const QList<QMenu *> menus = editor->findChildren<QMenu *>();
        QCOMPARE(menus.size(), 2);
        for (const QString &name : {QStringLiteral("mnuFile"), QStringLiteral("mnuEdit")}) {
            auto *menu = editor->findChild<QMenu *>(name);
            QVERIFY(menu);
            menuItems << menu->title();
            const QList<QAction *> actions = menu->actions();
            for (QAction *action : actions) {
                menuItems << (action->isSeparator() ? QStringLiteral("-")
                                                    : action->text() + QLatin1Char('\t') +
                                                          action->shortcut().toString());
            }
        }
        QPlainTextEdit *box = editor->TextBox();
        family = box->font().family();
        size = box->font().pointSizeF();
        // A corner of the box far from the text: its own background.
        const QImage picture = box->viewport()->grab().toImage();
        background = picture.pixelColor(picture.width() - 5, picture.height() - 5);
        editor->resize(10, 10);
        smallest = editor->size();
        minimizeBox = editor->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
        maximizeBox = editor->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
        Key(box, Qt::Key_Q, Qt::ControlModifier);
    }));
    QCOMPARE(tips,
             QStringList({QStringLiteral("Exit, no save"),
                          QStringLiteral("Save box contents to current cell of table and exit"),
                          QStringLiteral("Shortcuts"),
                          QStringLiteral("Insert date / time into text box")}));
    // One row, left to right in this order.
    QCOMPARE(lefts.size(), 4);
    QVERIFY(std::adjacent_find(lefts.cbegin(), lefts.cend(), std::greater_equal<int>()) ==
            lefts.cend());
    QCOMPARE(tops, QList<int>(4, tops.first()));
    const QString save = QKeySequence(Qt::CTRL | Qt::Key_S).toString();
    QCOMPARE(
        menuItems,
        QStringList(
            {QStringLiteral("&File"), QStringLiteral("&Save and exit\t") + save,
             QStringLiteral("-"),
             QStringLiteral("Exit, no save\t") + QKeySequence(Qt::CTRL | Qt::Key_Q).toString(),
             QStringLiteral("&Edit"),
             QStringLiteral("Sho&rtcuts\t") + QKeySequence(Qt::CTRL | Qt::Key_R).toString(),
             QStringLiteral("-"),
             QStringLiteral("&Date / time\t") + QKeySequence(Qt::CTRL | Qt::Key_D).toString()}));
    QCOMPARE(family, QStringLiteral("Cambria"));
    QCOMPARE(size, 10.5);
    QCOMPARE(background, QColor(0xFF, 0xFD, 0xF4));
    QCOMPARE(smallest, QSize(Twips::ToPixels(4000), Twips::ToPixels(2400)));
    QVERIFY(!minimizeBox);
    QVERIFY(!maximizeBox);
}

void TestCellEditor::unchangedLeavesTheCellAlone_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+S") << "Ctrl+S";
    QTest::newRow("Ctrl+Q") << "Ctrl+Q";
    QTest::newRow("save button") << "cmdSave";
    QTest::newRow("exit button") << "cmdExit";
    QTest::newRow("close box") << "close box";
    QTest::newRow("Escape") << "Escape";
}

void TestCellEditor::unchangedLeavesTheCellAlone()
{
    QFETCH(QString, way);
    OpenTable(3);
    Table().SetCell(1, 1, QStringLiteral("abc"));
    bool closed = false;
    QVERIFY(Edit([&](frmEdOptions *editor) {
        QPlainTextEdit *box = editor->TextBox();
        // Moving the caret and selecting is no change.
        Key(box, Qt::Key_End, Qt::ShiftModifier);
        if (way == QLatin1String("Ctrl+S"))
            Key(box, Qt::Key_S, Qt::ControlModifier);
        else if (way == QLatin1String("Ctrl+Q"))
            Key(box, Qt::Key_Q, Qt::ControlModifier);
        else if (way == QLatin1String("Escape"))
            Key(box, Qt::Key_Escape);
        else if (way == QLatin1String("close box"))
            CloseBox(editor);
        else
            Button(editor, way.toLatin1().constData())->click();
        closed = !editor->isVisible();
    }));
    QVERIFY(closed);
    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(Table().Cell(1, 1), QStringLiteral("abc"));
    QVERIFY(!Table().TableModified);
    QCOMPARE(App().DialogAccepted, frmEdOptions::LeaveCell);
}

void TestCellEditor::leavingAfterAChange_data()
{
    QTest::addColumn<QString>("former");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("modified");
    const int yes = int(MessageButton::Yes);
    const int no = int(MessageButton::No);
    const int cancel = int(MessageButton::Cancel);
    const int none = int(MessageButton::None);
    // Save and leave: Yes replaces, No appends, Cancel stays (and then leaves without saving).
    QTest::newRow("Ctrl+S, yes replaces") << "abc"
                                          << "def"
                                          << "Ctrl+S" << yes << false << "def" << true;
    QTest::newRow("Ctrl+S, no appends after a space")
        << "abc"
        << "def"
        << "Ctrl+S" << no << false << "abc def" << true;
    QTest::newRow("Ctrl+S, no on an empty cell: leading space")
        << ""
        << "def"
        << "Ctrl+S" << no << false << " def" << true;
    QTest::newRow("Ctrl+S, the same text again still marks the table")
        << "abc"
        << "abc"
        << "Ctrl+S" << yes << false << "abc" << true;
    QTest::newRow("Ctrl+S, cancel keeps the window open")
        << "abc"
        << "def"
        << "Ctrl+S" << cancel << true << "abc" << false;
    QTest::newRow("save button, no appends") << "abc"
                                             << "def"
                                             << "cmdSave" << no << false << "abc def" << true;
    // Nothing but spaces never changes the cell, whatever the answer.
    QTest::newRow("emptied box, yes") << "abc"
                                      << ""
                                      << "Ctrl+S" << yes << false << "abc" << false;
    QTest::newRow("spaces only, yes") << "abc"
                                      << "   "
                                      << "Ctrl+S" << yes << false << "abc" << false;
    QTest::newRow("spaces only, no") << "abc"
                                     << "  "
                                     << "Ctrl+S" << no << false << "abc" << false;
    // Leave without saving: Yes drops the change, No (or no answer) stays (and then saves).
    QTest::newRow("Ctrl+Q, yes drops the change") << "abc"
                                                  << "def"
                                                  << "Ctrl+Q" << yes << false << "abc" << false;
    QTest::newRow("Ctrl+Q, no keeps the window and the text")
        << "abc"
        << "def"
        << "Ctrl+Q" << no << true << "def" << true;
    QTest::newRow("Ctrl+Q, no answer keeps the window and the text")
        << "abc"
        << "def"
        << "Ctrl+Q" << none << true << "def" << true;
    QTest::newRow("exit button, yes drops the change")
        << "abc"
        << "def"
        << "cmdExit" << yes << false << "abc" << false;
    // The close box (and Escape) ask the save question.
    QTest::newRow("close box, yes replaces") << "abc"
                                             << "def"
                                             << "close box" << yes << false << "def" << true;
    QTest::newRow("close box, no appends") << "abc"
                                           << "def"
                                           << "close box" << no << false << "abc def" << true;
    QTest::newRow("close box, cancel refuses the close")
        << "abc"
        << "def"
        << "close box" << cancel << true << "abc" << false;
    QTest::newRow("close box, no answer refuses the close")
        << "abc"
        << "def"
        << "close box" << none << true << "abc" << false;
    QTest::newRow("Escape, cancel refuses the close")
        << "abc"
        << "def"
        << "Escape" << cancel << true << "abc" << false;
}

void TestCellEditor::leavingAfterAChange()
{
    QFETCH(QString, former);
    QFETCH(QString, typed);
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(bool, stays);
    QFETCH(QString, cell);
    QFETCH(bool, modified);
    const bool exiting = way == QLatin1String("Ctrl+Q") || way == QLatin1String("cmdExit");
    OpenTable(3);
    Table().SetCell(1, 1, former);
    m_messages->Answer(MessageButton(answer));
    bool stayed = false;
    QString boxAfterAnswer;
    QString handedBack = QStringLiteral("unset");
    QVERIFY(Edit([&](frmEdOptions *editor) {
        QPlainTextEdit *box = editor->TextBox();
        TypeOver(box, typed);
        if (way == QLatin1String("Ctrl+S"))
            Key(box, Qt::Key_S, Qt::ControlModifier);
        else if (way == QLatin1String("Ctrl+Q"))
            Key(box, Qt::Key_Q, Qt::ControlModifier);
        else if (way == QLatin1String("Escape"))
            Key(box, Qt::Key_Escape);
        else if (way == QLatin1String("close box"))
            CloseBox(editor);
        else
            Button(editor, way.toLatin1().constData())->click();
        stayed = editor->isVisible();
        if (!stayed) {
            handedBack = editor->CellEditText();
            return;
        }
        boxAfterAnswer = box->toPlainText();
        // Still open with the text: leave the other way round.
        m_messages->Answer(MessageButton::Yes);
        Key(box, exiting ? Qt::Key_S : Qt::Key_Q, Qt::ControlModifier);
    }));
    QVERIFY(!m_messages->shown.isEmpty());
    const MessageRequest &question = m_messages->shown.first();
    QCOMPARE(question.icon, MessageIcon::Question);
    if (exiting) {
        QCOMPARE(question.text,
                 QStringLiteral("Exit without copying back altered box contents?\r\n"));
        QCOMPARE(question.buttons, MessageButton::Yes | MessageButton::No);
    } else {
        QCOMPARE(question.text,
                 QStringLiteral("Replace table cell contents with contents of edit box ?\r\n\r\n"
                                "\"No\" means contents will be appended to current cell.\r\n"));
        QCOMPARE(question.buttons, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
    }
    // Enter on the question overwrites the cell only after an explicit save:
    // Escape, the close box and the exit ask with No as the default.
    const bool saving = way == QLatin1String("Ctrl+S") || way == QLatin1String("cmdSave");
    QCOMPARE(question.defaultButton, saving ? MessageButton::Yes : MessageButton::No);
    QCOMPARE(stayed, stays);
    if (stayed)
        QCOMPARE(boxAfterAnswer, typed);
    else if (exiting)
        QCOMPARE(handedBack, QString());
    QCOMPARE(Table().Cell(1, 1), cell);
    QCOMPARE(Table().TableModified, modified);
    // The grid shows what the table holds.
    QCOMPARE(m_window->Grid()->Model()->index(1, 1).data().toString(), cell);
}

void TestCellEditor::lineBreaksAreStoredAndShownAgain()
{
    OpenTable(3);
    m_messages->Answer(MessageButton::Yes);
    QVERIFY(Edit([&](frmEdOptions *editor) {
        TypeOver(editor->TextBox(), QStringLiteral("one"));
        Key(editor->TextBox(), Qt::Key_Return);
        QTest::keyClicks(editor->TextBox(), QStringLiteral("two"));
        Key(editor->TextBox(), Qt::Key_Return);
        Key(editor->TextBox(), Qt::Key_Return);
        QTest::keyClicks(editor->TextBox(), QStringLiteral("three"));
        Key(editor->TextBox(), Qt::Key_S, Qt::ControlModifier);
    }));
    QCOMPARE(Table().Cell(1, 1), QStringLiteral("one\r\ntwo\r\n\r\nthree"));

    QStringList lines;
    bool changed = true;
    QVERIFY(Edit([&](frmEdOptions *editor) {
        for (QTextBlock block = editor->TextBox()->document()->begin(); block.isValid();
             block = block.next())
            lines << block.text();
        changed = editor->EditBoxChanged();
        Key(editor->TextBox(), Qt::Key_Q, Qt::ControlModifier);
    }));
    QCOMPARE(lines, QStringList({QStringLiteral("one"), QStringLiteral("two"), QString(),
                                 QStringLiteral("three")}));
    QVERIFY(!changed);
    QCOMPARE(m_messages->shown.size(), 1);
}

void TestCellEditor::otherCharactersPassUnchanged()
{
    OpenTable(3);
    // No-break space, tab, line separator and a character outside the BMP.
    const QString former = QStringLiteral("a\u00A0b\tc\u2028d ") + QString::fromUcs4(U"\U0001F600");
    Table().SetCell(1, 1, former);
    m_messages->Answer(MessageButton::Yes);
    QVERIFY(Edit([&](frmEdOptions *editor) {
        Key(editor->TextBox(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor->TextBox(), QStringLiteral("!"));
        Key(editor->TextBox(), Qt::Key_S, Qt::ControlModifier);
    }));
    QCOMPARE(Table().Cell(1, 1), former + QLatin1Char('!'));
}

void TestCellEditor::newRowLineAppendsARow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("cell");
    QTest::newRow("yes: the text") << int(MessageButton::Yes) << "def";
    QTest::newRow("no: after a space") << int(MessageButton::No) << " def";
}

void TestCellEditor::newRowLineAppendsARow()
{
    QFETCH(int, answer);
    QFETCH(QString, cell);
    OpenTable(3);
    TableGrid *grid = m_window->Grid();
    QCOMPARE(grid->MoveToCell(3, 1), 1); // the "*" line
    m_messages->Answer(MessageButton(answer));
    QString opened = QStringLiteral("unset");
    QVERIFY(Edit([&](frmEdOptions *editor) {
        opened = editor->TextBox()->toPlainText();
        TypeOver(editor->TextBox(), QStringLiteral("def"));
        Key(editor->TextBox(), Qt::Key_S, Qt::ControlModifier);
    }));
    QCOMPARE(opened, QString());
    QCOMPARE(Table().TableRowCount, qint64(4));
    QCOMPARE(Table().Cell(3, 1), cell);
    QCOMPARE(Table().Cell(3, 0), QString());
    QCOMPARE(Table().Cell(2, 1), QStringLiteral("r2c1"));
    QVERIFY(Table().TableModified);
    // The new row is current, a fresh "*" line follows it.
    QCOMPARE(grid->currentIndex(), grid->Model()->index(3, 1));
    QCOMPARE(grid->Model()->rowCount(), 5);
    QCOMPARE(grid->Model()->headerData(4, Qt::Vertical).toString(), QStringLiteral("*"));
}

void TestCellEditor::viewAndCurrentCellStay()
{
    OpenTable(300);
    TableGrid *grid = m_window->Grid();
    QApplication::processEvents();
    grid->setFocus();
    grid->verticalScrollBar()->setValue(100);
    grid->setCurrentIndex(grid->Model()->index(110, 1));
    grid->verticalScrollBar()->setValue(100);
    const int top = grid->rowAt(0);
    QVERIFY(top > 90);
    m_messages->Answer(MessageButton::Yes);
    QVERIFY(Edit([&](frmEdOptions *editor) {
        TypeOver(editor->TextBox(), QStringLiteral("edited"));
        Key(editor->TextBox(), Qt::Key_S, Qt::ControlModifier);
    }));
    QApplication::processEvents();
    QCOMPARE(Table().Cell(110, 1), QStringLiteral("edited"));
    QCOMPARE(grid->rowAt(0), top);
    QCOMPARE(grid->currentIndex(), grid->Model()->index(110, 1));
    // The grid has the focus in the main window (the one active once the editor is gone).
    QCOMPARE(m_main->focusWidget(), static_cast<QWidget *>(grid));
}

void TestCellEditor::dateTimeInsertsAtTheCaret_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::newRow("date, caret after the selection")
        << 6 << 11 << "cmdDate" << 0 << "Hello world03/07/24";
    QTest::newRow("date, caret before the selection")
        << 11 << 6 << "cmdDate" << 1 << "Hello 07.03.24world";
    QTest::newRow("date, nothing chosen: day first")
        << 5 << 5 << "cmdDate" << -1 << "Hello07.03.24 world";
    QTest::newRow("time, AM / PM") << 0 << 0 << "cmdTime" << 0 << "03:04 PMHello world";
    QTest::newRow("time, 24 hour") << 0 << 5 << "cmdTime" << 1 << "Hello15:04 world";
}

void TestCellEditor::dateTimeInsertsAtTheCaret()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, button);
    QFETCH(int, choice);
    QFETCH(QString, text);
    OpenTable(3);
    Table().SetCell(1, 1, QStringLiteral("Hello world"));
    const bool date = button == QLatin1String("cmdDate");
    // The other list holds a choice the click must not touch.
    App().settings.DateFormatChoice = date ? qint16(0) : qint16(1);
    App().settings.TimeFormatChoice = date ? qint16(1) : qint16(0);
    bool timeDateSeen = false;
    QString caption;
    QString boxText;
    bool changed = false;
    QVERIFY(Edit([&](frmEdOptions *editor) {
        QPlainTextEdit *box = editor->TextBox();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        OnNext<frmTimeDate>(timeDateSeen, [&](frmTimeDate *dates) {
            caption = dates->windowTitle();
            dates->SetClock([] { return QDateTime(QDate(2024, 3, 7), QTime(15, 4, 59)); });
            auto *list = dates->findChild<QListWidget *>(date ? QStringLiteral("lstDateFormat")
                                                              : QStringLiteral("lstTimeFormat"));
            if (choice < 0)
                list->clearSelection();
            else
                list->setCurrentRow(choice);
            dates->findChild<QPushButton *>(button)->click();
            CloseBox(dates);
        });
        Key(box, Qt::Key_D, Qt::ControlModifier);
        Activate(editor);
        boxText = box->toPlainText();
        changed = editor->EditBoxChanged();
        m_messages->Answer(MessageButton::Yes);
        Key(box, Qt::Key_S, Qt::ControlModifier);
    }));
    QVERIFY(timeDateSeen);
    QCOMPARE(caption, QStringLiteral("Date / time"));
    QCOMPARE(boxText, text);
    QVERIFY(changed);
    QCOMPARE(Table().Cell(1, 1), text);
    QCOMPARE(int(date ? App().settings.DateFormatChoice : App().settings.TimeFormatChoice), choice);
    QCOMPARE(int(date ? App().settings.TimeFormatChoice : App().settings.DateFormatChoice), 1);
}

void TestCellEditor::dateTimeOpensAtTheChoicesAndStaysOpen()
{
    OpenTable(3);
    Table().SetCell(1, 1, QString());
    App().settings.DateFormatChoice = 1;
    App().settings.TimeFormatChoice = 7; // from an edited file: nothing selected
    bool seen = false;
    QStringList dateEntries;
    QStringList timeEntries;
    int dateRow = -2;
    bool timeSelected = true;
    bool stayedOpen = false;
    QString boxText;
    QVERIFY(Edit([&](frmEdOptions *editor) {
        OnNext<frmTimeDate>(seen, [&](frmTimeDate *dates) {
            dates->SetClock([] { return QDateTime(QDate(2024, 12, 25), QTime(0, 30)); });
            auto *dateList = dates->findChild<QListWidget *>(QStringLiteral("lstDateFormat"));
            auto *timeList = dates->findChild<QListWidget *>(QStringLiteral("lstTimeFormat"));
            for (int i = 0; i < dateList->count(); ++i)
                dateEntries << dateList->item(i)->text();
            for (int i = 0; i < timeList->count(); ++i)
                timeEntries << timeList->item(i)->text();
            dateRow = dateList->selectedItems().isEmpty() ? -1 : dateList->currentRow();
            timeSelected = !timeList->selectedItems().isEmpty();
            // Alt+D and Alt+T, one after the other, in the one window (a
            // button's mnemonic clicks it a moment later).
            Key(dateList, Qt::Key_D, Qt::AltModifier);
            QTRY_COMPARE(editor->TextBox()->toPlainText(), QStringLiteral("25.12.24"));
            stayedOpen = dates->isVisible();
            Key(dateList, Qt::Key_T, Qt::AltModifier);
            QTRY_COMPARE(editor->TextBox()->toPlainText(), QStringLiteral("25.12.2400:30"));
            Key(dateList, Qt::Key_Escape);
        });
        Button(editor, "cmdDateTime")->click();
        Activate(editor);
        boxText = editor->TextBox()->toPlainText();
        m_messages->Answer(MessageButton::Yes);
        Key(editor->TextBox(), Qt::Key_Q, Qt::ControlModifier);
    }));
    QVERIFY(seen);
    QCOMPARE(dateEntries, QStringList({QStringLiteral(" mm/dd/yy"), QStringLiteral(" dd.mm.yy")}));
    QCOMPARE(timeEntries, QStringList({QStringLiteral(" AM / PM"), QStringLiteral(" 24 hour")}));
    QCOMPARE(dateRow, 1);
    QVERIFY(!timeSelected);
    QVERIFY(stayedOpen);
    // The caret follows each insertion.
    QCOMPARE(boxText, QStringLiteral("25.12.2400:30"));
    QCOMPARE(App().settings.TimeFormatChoice, qint16(-1));
}

void TestCellEditor::placement_data()
{
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("all zeros: over the main window")
        << Placement{0, 0, 0, 0} << QRect(50, 60, 700, 500);
    QTest::newRow("stored place") << Placement{1500, 1200, 6000, 4500} << QRect(100, 80, 400, 300);
    QTest::newRow("zero parts from the main window")
        << Placement{1500, 0, 0, 4500} << QRect(100, 60, 700, 300);
    // Beyond the screen's right and bottom edges: back inside, its size kept.
    QTest::newRow("off screen comes back") << Placement{150000, 150000, 6000, 4500} << QRect();
}

void TestCellEditor::placement()
{
    QFETCH(Placement, placement);
    QFETCH(QRect, rect);
    OpenTable(3);
    App().settings.CellEditorPlacement = placement;
    QRect opened;
    QVERIFY(Edit([&](frmEdOptions *editor) {
        opened = editor->geometry();
        editor->setGeometry(120, 90, 420, 310);
        Key(editor->TextBox(), Qt::Key_Q, Qt::ControlModifier);
    }));
    if (rect.isValid()) {
        QCOMPARE(opened, rect);
    } else {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(opened), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(opened.x())
                                                         .arg(opened.y())
                                                         .arg(opened.width())
                                                         .arg(opened.height())));
        QCOMPARE(opened.size(), QSize(400, 300));
    }
    // Closing keeps where the window was, in twips.
    QCOMPARE(App().settings.CellEditorPlacement, (Placement{1800, 1350, 6300, 4650}));
}

void TestCellEditor::reopensWhereClosedAfterARestart()
{
    OpenTable(3);
    QVERIFY(Edit([&](frmEdOptions *editor) {
        editor->setGeometry(130, 70, 380, 260);
        CloseBox(editor);
    }));
    // A restart: the settings go through their lines and come back.
    const QStringList lines = SettingsLines(App().settings);
    Settings restarted;
    ApplySettingsLines(lines, restarted);
    App().settings = restarted;
    QCOMPARE(App().settings.CellEditorPlacement, (Placement{1950, 1050, 5700, 3900}));
    QRect opened;
    QVERIFY(Edit([&](frmEdOptions *editor) {
        opened = editor->geometry();
        CloseBox(editor);
    }));
    QCOMPARE(opened, QRect(130, 70, 380, 260));
}

QTEST_MAIN(TestCellEditor)
#include "tst_celleditor.moc"
