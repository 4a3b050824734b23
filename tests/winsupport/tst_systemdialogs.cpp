/*
 * Dismisses real message boxes to see which answer comes back, and inspects a file dialog that is
 * set up but never opened. Show() blocks until its box is closed, so a timer is queued beforehand
 * and acts from within the box's event loop. The file dialog needs no such timer, since the test
 * only reads back the properties that ConfigureFileDialog() has set.
 */
#include "filedialogs.h"
#include "messageboxmessenger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

/** The real message box and file dialog behind the program's interfaces. */
class TestSystemDialogs : public QObject
{
    Q_OBJECT
private slots:
    void escapeAnswers_data();
    void escapeAnswers();
    void saveDialogAsksBeforeReplacing();
};

void TestSystemDialogs::escapeAnswers_data()
{
    // An int, because a combination such as Yes | No is not a single MessageButton value.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("closeBox"); // else the Escape key
    QTest::addColumn<int>("answer");
    const int yesNo = MessageButton::Yes | MessageButton::No;
    const int yesNoCancel = yesNo | static_cast<int>(MessageButton::Cancel);
    const int ok = static_cast<int>(MessageButton::Ok);
    // Leaving a yes/no box without choosing must not be taken for No; the caller gets None and can
    // tell the two apart.
    QTest::newRow("yes/no, Escape: no answer") << yesNo << false << int(MessageButton::None);
    QTest::newRow("yes/no, close box: no answer") << yesNo << true << int(MessageButton::None);
    QTest::newRow("yes/no/cancel, Escape: Cancel") << yesNoCancel << false << int(MessageButton::Cancel);
    QTest::newRow("ok alone, Escape: Ok") << ok << false << int(MessageButton::Ok);
}

void TestSystemDialogs::escapeAnswers()
{
    QFETCH(int, buttons);
    QFETCH(bool, closeBox);
    QFETCH(int, answer);
    int visibleButtons = -1;
    QTimer::singleShot(50, [&] {
        // The box is created inside Show(), so it can be reached only as the active modal widget.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // buttons() also lists hidden buttons, so only visible ones are counted. The total must
        // equal the bits set in the mask: 2 for Yes | No, 3 with Cancel.
        visibleButtons = 0;
        for (QAbstractButton *button : box->buttons())
            visibleButtons += button->isVisible() ? 1 : 0;
        if (closeBox)
            box->close();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    MessageBoxMessenger boxes;
    const MessageButton got = boxes.Show({MessageIcon::Question, QStringLiteral("Sure ?"), QString(), buttons,
                                          MessageButton::None});
    QCOMPARE(int(got), answer);
    // The box shows only the buttons asked for.
    QCOMPARE(visibleButtons, qPopulationCount(static_cast<quint32>(buttons)));
}

void TestSystemDialogs::saveDialogAsksBeforeReplacing()
{
    QFileDialog dialog;
    FileDialogRequest request;
    request.title = QStringLiteral("Specify a name for the file to be saved");
    request.nameFilters = {QStringLiteral("Table Editor file (*.tbx)"),
                           QStringLiteral("Database delimited texts (*.dtx)")};
    // The second filter is requested because a dialog selects the first by itself, which would
    // hide a missing selection.
    request.selectedFilter = request.nameFilters.at(1);
    request.save = true;
    // A new dialog has this option off, so it is switched on first; otherwise the later check
    // would pass even if nothing cleared it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true); // whatever an earlier use left
    ConfigureFileDialog(dialog, request);
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog.selectedNameFilter(), request.nameFilters.at(1));
    QCOMPARE(dialog.windowTitle(), request.title);
}

QTEST_MAIN(TestSystemDialogs)
#include "tst_systemdialogs.moc"
