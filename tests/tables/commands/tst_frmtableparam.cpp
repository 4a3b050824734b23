/*
 * Tests the column title dialog frmTableParam by working its widgets and then reading the table
 * slot it serves. Qt Test calls init() before each test, which resets the application, allocates a
 * slot and prepares it for a new table; the dialog of that test is built on the same slot index.
 * Titles gather in the dialog, and the slot is compared once the dialog has been accepted, has
 * refused OK or has closed. Where a message is expected, a RecordingMessenger is created before
 * the dialog and keeps what was shown, so the test can count and compare the messages.
 */
#include "appstate.h"
#include "frmtableparam.h"
#include "recordingmessenger.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestTableParam : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void addsTitlesUpTo64();
    void okNeedsATitle();
    void enterInTheEntryAddsEvenAnEmptyTitle();
    void removeAndCopy();
    void enterInTheListClosesWithoutATable();

private:
    // Slot index taken by init(), shared by the dialogs and the slot checks of the tests.
    int m_idx = 0;
};

void TestTableParam::init()
{
    // The reset comes first, so that the slot allocated next belongs to the fresh state and
    // carries no columns over from the test before.
    ResetApp();
    m_idx = App().tables.AllocateTableSlot();
    App().tables.ResetForNewTable(m_idx);
}

// Checks both sides of the limit: 64 titles go in without a message, the 65th brings one warning
// and the list stays at 64.
void TestTableParam::addsTitlesUpTo64()
{
    RecordingMessenger messages;
    frmTableParam dialog(m_idx);
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("txtName"));
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("cmdAdd"));
    QVERIFY(!add->isEnabled());
    for (int i = 1; i <= 64; ++i) {
        name->setText(QStringLiteral("c%1").arg(i));
        QVERIFY(add->isEnabled());
        add->click();
        // A successful add empties the entry, so each pass starts from an empty box and the next
        // setText has to leave the button enabled.
        QVERIFY(name->text().isEmpty());
    }
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblDisplay"))->text(), QStringLiteral("64"));
    name->setText(QStringLiteral("c65"));
    add->click();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text,
             QStringLiteral("The max. number of fields ( 64 ) has been reached !"));
    QCOMPARE(messages.shown.first().icon, MessageIcon::Warning);
    QCOMPARE(dialog.Titles().size(), 64);

    dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    const TableSlot &slot = App().tables.Slot(m_idx);
    QCOMPARE(slot.TableColCount, 64);
    QCOMPARE(slot.TableColCaptions.first(), QStringLiteral("c1"));
    QCOMPARE(slot.TableColCaptions.last(), QStringLiteral("c64"));
    // The accepted dialog leaves a table with 64 columns and no rows, yet the cell store already
    // has room for a first row.
    QCOMPARE(slot.TableRowCount, qint64(0));
    QVERIFY(slot.TableCells.RowRoom() >= 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestTableParam::okNeedsATitle()
{
    RecordingMessenger messages;
    frmTableParam dialog(m_idx);
    // The dialog is shown here so that isVisible() can tell a refused OK, which leaves it open,
    // from one that closed it.
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().text, QStringLiteral("You must enter at least 1 column title !"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(App().tables.Slot(m_idx).TableColCount, 0);
}

// Return in the entry adds whatever the box holds, so empty and repeated titles are both accepted.
// The keys give "Name", an empty title and "Name" again, and OK passes all three to the slot in
// that order.
void TestTableParam::enterInTheEntryAddsEvenAnEmptyTitle()
{
    frmTableParam dialog(m_idx);
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("txtName"));
    QTest::keyClicks(name, QStringLiteral("Name"));
    QTest::keyClick(name, Qt::Key_Return);
    // The Return before this one emptied the entry, so this one adds an empty title.
    QTest::keyClick(name, Qt::Key_Return);
    QTest::keyClicks(name, QStringLiteral("Name"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(dialog.Titles(), (QStringList{QStringLiteral("Name"), QString(), QStringLiteral("Name")}));
    QVERIFY(dialog.isVisible()); // Enter in the entry box does not close the dialog
    dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    QCOMPARE(App().tables.Slot(m_idx).TableColCaptions,
             (QStringList{QStringLiteral("Name"), QString(), QStringLiteral("Name")}));
}

void TestTableParam::removeAndCopy()
{
    frmTableParam dialog(m_idx);
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("txtName"));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstClient"));
    auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("cmdRemove"));
    for (const char *title : {"a", "b", "c"}) {
        name->setText(QLatin1String(title));
        dialog.AddTitle();
    }
    QVERIFY(!remove->isEnabled());
    // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport and
    // not to the list itself. Row 1 holds "b".
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QVERIFY(remove->isEnabled());
    dialog.findChild<QPushButton *>(QStringLiteral("cmdCopy"))->click();
    QCOMPARE(name->text(), QStringLiteral("b"));
    // Copying only filled the entry and left the list alone; the removal takes "b" out, so a, b, c
    // becomes a, c and the counter shows 2.
    remove->click();
    QCOMPARE(dialog.Titles(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblDisplay"))->text(), QStringLiteral("2"));
}

// Return in the list ends the dialog as rejected, unlike Return in the entry. The title "a" was
// already added, but it is dropped and the slot keeps 0 columns.
void TestTableParam::enterInTheListClosesWithoutATable()
{
    frmTableParam dialog(m_idx);
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("txtName"));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstClient"));
    name->setText(QStringLiteral("a"));
    dialog.AddTitle();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(App().tables.Slot(m_idx).TableColCount, 0);
}

QTEST_MAIN(TestTableParam)
#include "tst_frmtableparam.moc"
