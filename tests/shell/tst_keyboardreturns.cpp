/*
 * Opens real modal windows one inside another and checks which window and widget own the keyboard
 * once they have gone. Each data row starts with a new main window holding one table of three
 * rows, whose grid has the focus, and names the way through the dialogs. Handlers are queued
 * before the step that opens their window, because that step does not return until the window has
 * closed. Each handler sets a flag when its window is gone, and only then is the focus compared.
 */
#include "appstate.h"
#include "focusreturn.h"
#include "frmdelimdb.h"
#include "frmedoptions.h"
#include "frmjotter.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "messageboxmessenger.h"
#include "messenger.h"
#include "nextmodal.h"
#include "tablegrid.h"
#include "textcontrol.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

/**
 * After a question whose window then closes, the keyboard is back in the
 * window that had it before: real message boxes, real windows, and the test
 * platform, which (like some window managers) gives the keyboard to nobody
 * when the active window goes.
 */
class TestKeyboardReturns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void afterTheQuestion_data();
    void afterTheQuestion();

private:
    QTemporaryDir m_dir;
    frmMDIParent *m_main = nullptr;
    frmTBLchild *m_table = nullptr;
};

namespace {

/** Answers the next message box with @p button, as a click would. */
void AnswerNextBox(QMessageBox::StandardButton button)
{
    // The button is captured by value because the handler runs after this function has returned. A
    // box without that button is rejected, so its event loop still ends and the test cannot hang
    // on it.
    OnNextModal<QMessageBox>([button](QMessageBox *box) {
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    });
}

} // namespace

void TestKeyboardReturns::initTestCase()
{
    UseMessageBoxes();
    SetMessenger(nullptr);
    FocusReturn::Install();
}

void TestKeyboardReturns::init()
{
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    App().tables.SizeTableStore(1);
    m_main = new frmMDIParent;
    m_main->setGeometry(50, 60, 700, 500);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    const TableIndex idx = App().tables.AllocateTableSlot();
    TableSlot &t = App().tables.Slot(idx);
    t.TablePath = m_dir.filePath(QStringLiteral("people.tbx"));
    t.TableColCount = 2;
    t.TableColCaptions = {QStringLiteral("Name"), QStringLiteral("Note")};
    for (int r = 0; r < 3; ++r) {
        t.AppendRow();
        t.SetCell(r, 0, QStringLiteral("r%1").arg(r));
    }
    m_table = new frmTBLchild;
    // The tag is the slot index written as text, which ties the window to the slot filled above.
    m_table->SetTag(QString::number(idx));
    m_main->AddTableWindow(m_table);
    m_table->BuildGridColumns(idx);
    m_table->Grid()->MoveToCell(1, 0);
    // The grid is given the focus before the main window is activated, so that it is the widget
    // holding the keyboard when the question comes.
    m_table->Grid()->setFocus();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
}

void TestKeyboardReturns::cleanup()
{
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    delete m_main;
    m_main = nullptr;
}

void TestKeyboardReturns::afterTheQuestion_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("cell editor: Ctrl+S, Yes") << QStringLiteral("cell editor save");
    QTest::newRow("cell editor: Ctrl+Q, Yes") << QStringLiteral("cell editor exit");
    QTest::newRow("jotter: altered text, No") << QStringLiteral("jotter");
    QTest::newRow("delimited text: its notice") << QStringLiteral("delimited text");
}

void TestKeyboardReturns::afterTheQuestion()
{
    QFETCH(QString, path);
    // The window whose keys must work afterwards, and the widget that takes them.
    QWidget *expectedWindow = m_main;
    QWidget *expectedFocus = m_table->Grid();
    bool reached = false;

    if (path.startsWith(QStringLiteral("cell editor"))) {
        // "cell editor save" gives true and sends Ctrl+S, while "cell editor exit" gives false and
        // sends Ctrl+Q.
        const bool save = path.endsWith(QStringLiteral("save"));
        OnNextModal<frmEdOptions>([&, save](frmEdOptions *editor) {
            QTest::keyClicks(editor->TextBox(), QStringLiteral("more"));
            // The answer has to be queued before the key is sent: the key click opens the question
            // and returns only after it was answered.
            AnswerNextBox(QMessageBox::Yes);
            QTest::keyClick(editor->TextBox(), save ? Qt::Key_S : Qt::Key_Q, Qt::ControlModifier);
            reached = !editor->isVisible();
        });
        m_main->findChild<QAction *>(QStringLiteral("MenuEdit_EditCell"))->trigger();
    } else if (path == QStringLiteral("jotter")) {
        OnNextModal<frmJotter>([&](frmJotter *jotter) {
            QTest::keyClicks(&jotter->ThisTextCtrl(), QStringLiteral("note"));
            AnswerNextBox(QMessageBox::No);
            jotter->close();
            reached = !jotter->isVisible();
        });
        m_main->findChild<QAction *>(QStringLiteral("MenuMisc_Jotter"))->trigger();
    } else {
        // Three windows deep here: the jotter opens the dialog, and the dialog shows the notice.
        // The flag follows the dialog, since the jotter must outlive it and take the keys back
        // first.
        OnNextModal<frmJotter>([&](frmJotter *jotter) {
            OnNextModal<frmDelimDb>([&](frmDelimDb *dialog) {
                dialog->findChild<QRadioButton *>(QStringLiteral("optToText"))->setChecked(true);
                AnswerNextBox(QMessageBox::Ok);
                dialog->findChild<QPushButton *>(QStringLiteral("cmdProceed"))->click();
                reached = !dialog->isVisible();
            });
            jotter->findChild<QAction *>(QStringLiteral("mnuFormat_TableToDelimText"))->trigger();
            // Back in the jotter, which still stands: its text takes the keys.
            QTest::qWait(100);
            QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(jotter));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&jotter->ThisTextCtrl()));
            jotter->close();
        });
        m_main->findChild<QAction *>(QStringLiteral("MenuMisc_Jotter"))->trigger();
    }
    // Without this check, a command that opened no window would leave the focus on the grid and
    // pass the comparisons below.
    QVERIFY(reached);
    // Activation arrives through the event loop, so the active window is waited for. Once it is
    // right, the focus widget must be right at once.
    QTRY_COMPARE(QApplication::activeWindow(), expectedWindow);
    QCOMPARE(QApplication::focusWidget(), expectedFocus);
}

QTEST_MAIN(TestKeyboardReturns)
#include "tst_keyboardreturns.moc"
