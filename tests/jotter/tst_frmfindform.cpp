/*
 * Tests the find and replace dialog against a real editor in a shown window. Most tests describe
 * user actions as short texts, which Play turns into typing, keys and clicks on a dialog shown
 * without a modal loop; two tests go through the modal open functions instead and act from a
 * callback. Settings and history are put into App() after the editor is set up and before the
 * dialog is built, because the dialog loads them on construction. Questions are answered from a
 * queue in the recorder, and the final checks compare the editor's text and selection, the number
 * of messages and the texts kept on closing.
 */
#include "appstate.h"
#include "frmfindform.h"
#include "jotterfind.h"
#include "nextmodal.h"
#include "recordingmessenger.h"
#include "textcontrol.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>

/*
 * The "Find / Replace" dialog: what it shows when the jotter opens it, the
 * keys of its boxes, which buttons the texts enable, the buttons at work on
 * the jotter's text, the history and the last texts it keeps when it closes,
 * and where it stands on the screen.
 *
 * With LATTICA_FIND_SHOT set to a folder, replaceModeLayout leaves a picture
 * of the dialog there.
 */

namespace {

// Shortens the tables and decodes the literal as UTF-8.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Lets a table row write a list of texts as plain literals, such as the steps for Play.
QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Logs the missing name before returning null, so that when a caller then uses the pointer the log
// already says which control was not found.
template <typename T> T *Child(QWidget *dialog, const QString &name)
{
    T *child = dialog->findChild<T *>(name);
    if (!child)
        qWarning("no control %s", qPrintable(name));
    return child;
}

QLineEdit *Box(QWidget *dialog, const QString &name)
{
    return Child<QLineEdit>(dialog, name);
}

// A missing control counts as disabled, so the helper can be used without a null check.
bool Enabled(QWidget *dialog, const char *name)
{
    QWidget *w = Child<QWidget>(dialog, S(name));
    return w && w->isEnabled();
}

/** Queues answers written as letters: Y Yes, N No, C Cancel. */
void Script(RecordingMessenger &messages, const QString &answers)
{
    // Letters other than Y and N mean Cancel. The answers are used in the order written, one for
    // each question.
    for (QChar c : answers)
        messages.Answer(c == QLatin1Char('Y')   ? MessageButton::Yes
                        : c == QLatin1Char('N') ? MessageButton::No
                                                : MessageButton::Cancel);
}

// Reduces the recorded messages to their texts, in the order shown, so that a whole conversation
// can be compared at once.
QStringList TextsShown(const RecordingMessenger &messages)
{
    QStringList texts;
    for (const MessageRequest &r : messages.shown)
        texts.append(r.text);
    return texts;
}

/** A key written as "Enter", "KeypadEnter", "F3", "F12", "Escape", with "Shift+" or "Ctrl+" before
 * it. */
void PressKey(QWidget *target, QString key)
{
    // One prefix at most is taken off: 6 characters for "Shift+" or 5 for "Ctrl+". A key name with
    // both would end as unknown.
    Qt::KeyboardModifiers modifiers;
    if (key.startsWith(QLatin1String("Shift+"))) {
        modifiers |= Qt::ShiftModifier;
        key = key.mid(6);
    } else if (key.startsWith(QLatin1String("Ctrl+"))) {
        modifiers |= Qt::ControlModifier;
        key = key.mid(5);
    }
    Qt::Key code = Qt::Key_unknown;
    if (key == QLatin1String("Enter"))
        code = Qt::Key_Return;
    else if (key == QLatin1String("KeypadEnter")) {
        // The keypad's Enter has its own key code and carries the keypad modifier, unlike the main
        // Enter, which is Key_Return.
        code = Qt::Key_Enter;
        modifiers |= Qt::KeypadModifier;
    } else if (key == QLatin1String("F3"))
        code = Qt::Key_F3;
    else if (key == QLatin1String("F12"))
        code = Qt::Key_F12;
    else if (key == QLatin1String("Escape"))
        code = Qt::Key_Escape;
    else
        qWarning("unknown key %s", qPrintable(key));
    QTest::keyClick(target, code, modifiers);
}

/**
 * Plays @p steps on @p dialog: "find:TEXT" and "replace:TEXT" type TEXT into
 * an emptied box; "key:BOX:KEY" presses KEY in txtFind or txtReplace;
 * "click:NAME" clicks a button or the check box (nothing when it is
 * disabled); "select:ENTRY" selects a history entry; "close" is the close
 * box. Steps after the dialog closed are not played.
 */
void Play(frmFindForm *dialog, const QStringList &steps)
{
    // Turns null if the dialog is deleted by a step, so the loop can stop without touching it.
    QPointer<frmFindForm> open(dialog);
    for (const QString &step : steps) {
        if (!open || !open->isVisible())
            break;
        // Takes what follows the first colon, so a typed text may itself contain colons. For
        // "key:txtFind:Enter" the parts are read separately below: section 1 is the box, section 2
        // the key.
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("find:")) || step.startsWith(QLatin1String("replace:"))) {
            QLineEdit *box = Box(dialog, step.startsWith(QLatin1String("find:")) ? S("txtFind")
                                                                                 : S("txtReplace"));
            box->setFocus();
            // Clearing and typing go through the box's own change signals, so the buttons are
            // updated as for a user. "find:" with nothing after it only empties the box.
            box->clear();
            QTest::keyClicks(box, arg);
        } else if (step.startsWith(QLatin1String("key:"))) {
            QLineEdit *box = Box(dialog, step.section(QLatin1Char(':'), 1, 1));
            box->setFocus();
            PressKey(box, step.section(QLatin1Char(':'), 2));
        } else if (step.startsWith(QLatin1String("click:"))) {
            // QAbstractButton covers the push buttons and the check box alike.
            Child<QAbstractButton>(dialog, arg)->click();
        } else if (step.startsWith(QLatin1String("select:"))) {
            QListWidget *list = Child<QListWidget>(dialog, S("UserHistory"));
            // Matches the whole entry, so a step can't pick a longer history entry that merely
            // contains the text.
            const QList<QListWidgetItem *> items = list->findItems(arg, Qt::MatchExactly);
            if (items.isEmpty())
                qWarning("no history entry %s", qPrintable(arg));
            else
                list->setCurrentItem(items.first());
        } else if (step == QLatin1String("close")) {
            // Goes through the close event, the route of the window's close box, and not through
            // the Cancel button.
            dialog->close();
        } else {
            qWarning("unknown step %s", qPrintable(step));
        }
    }
}

/**
 * The editor in a shown window beside another box that has the keyboard,
 * holding @p text, the selection set, not modified.
 */
struct Jotter
{
    // Declared first because the two members below take its address. Members are destroyed in
    // reverse order, so control goes before the window and is not deleted a second time as its
    // child.
    QWidget window;
    // Created with new and owned by the window, which deletes it.
    QLineEdit *other = new QLineEdit(&window);
    TextControl control{&window};

    explicit Jotter(const QString &text, int selStart = 0, int selLength = 0)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(&control);
        window.resize(500, 300);
        window.show();
        window.activateWindow();
        // Puts the keyboard elsewhere on purpose, so the focus checks after the dialog show that
        // it was moved to the editor and had not been there all along.
        other->setFocus();
        // The text comes before the selection, whose positions refer to it.
        control.SetText(text);
        control.SetSelStart(selStart);
        control.SetSelLength(selLength);
        // Last, so that setting up does not count as a change and the modified flag later speaks
        // for the dialog alone.
        control.document()->setModified(false);
    }

    /** The dialog over the editor, loaded now and shown (not modal); null when it does not show. */
    std::unique_ptr<frmFindForm> Show(bool replaceMode)
    {
        // Built at the time of the call, so tests must set App() before Show. The dialog has the
        // editor as its parent but is owned by the returned pointer, which a test declares after
        // its Jotter so that the dialog is destroyed first.
        auto dialog = std::make_unique<frmFindForm>(
            control, replaceMode ? frmFindForm::Mode::Replace : frmFindForm::Mode::Find, &control);
        dialog->show();
        // An unexposed dialog is dropped here, and the tests stop at their check for null.
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            dialog.reset();
        return dialog;
    }
};

} // namespace

// The recorder is not a member here: tests that expect or rule out messages make their own, before
// the dialog can ask anything.
class TstFrmFindForm : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void opening_data();
    void opening();
    void steps_data();
    void steps();
    void enabling_data();
    void enabling();
    void caseToggle_data();
    void caseToggle();
    void closingKeepsTexts_data();
    void closingKeepsTexts();
    void clearHistoryQuestion();
    void pastedLinesBecomeOneLine();
    void reposition();
    void typingAndButtonsThroughTheJotter();
    void replaceModeLayout();
};

void TstFrmFindForm::init()
{
    // Empties the settings, the history and the window place left by the row before, which the
    // expected values rely on.
    ResetApp();
}

// Gives the state before opening and what the dialog should show. In Find mode a short selection
// within one paragraph goes into the find box; otherwise the last find text is used. In Replace
// mode the selection is never taken, and the caret moves to its end.
void TstFrmFindForm::opening_data()
{
    QTest::addColumn<bool>("replaceMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("lastFind");
    QTest::addColumn<QString>("lastReplace");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("findBox");
    QTest::addColumn<QString>("replaceBox");
    QTest::addColumn<bool>("replaceBoxOn"); // txtReplace and lblReplace
    QTest::addColumn<bool>("findNextOn");
    QTest::addColumn<bool>("replaceOn"); // cmdReplace and cmdReplaceAll
    QTest::addColumn<bool>("ticked");
    // The position the dialog remembers as its starting point: the start of the selection in Find
    // mode, its end in Replace mode.
    QTest::addColumn<int>("outset");
    QTest::addColumn<int>("openSelStart");
    QTest::addColumn<int>("openSelLength");

    // The two lengths lie on either side of the limit: 47 characters are still taken over, 48 are
    // not.
    const QString x47(47, QLatin1Char('x'));
    const QString x48(48, QLatin1Char('x'));
    QTest::newRow("Find with abc selected")
        << false << S("xx abc yy") << 3 << 3 << S("old") << S("new") << true << S("abc") << S("new")
        << false << true << false << false << 3 << 3 << 3;
    QTest::newRow("Find without a selection shows the last find text")
        << false << S("xx abc yy") << 2 << 0 << S("old") << S("new") << true << S("old") << S("new")
        << false << true << false << false << 2 << 2 << 0;
    QTest::newRow("a selection of 47 characters is taken")
        << false << (x47 + S(" tail")) << 0 << 47 << S("old") << S("new") << true << x47 << S("new")
        << false << true << false << false << 0 << 0 << 47;
    QTest::newRow("a selection of 48 characters is not")
        << false << (x48 + S(" tail")) << 0 << 48 << S("old") << S("new") << true << S("old")
        << S("new") << false << true << false << false << 0 << 0 << 48;
    // The selection is only 5 characters long, so it is the paragraph break that rules it out, not
    // the length.
    QTest::newRow("a selection across paragraphs is not")
        << false << S("ab\ncd") << 0 << 5 << S("old") << S("new") << true << S("old") << S("new")
        << false << true << false << false << 0 << 0 << 5;
    // The selection covers 3 to 6, so the dialog opens with the caret at 3 + 3 = 6 and nothing
    // selected.
    QTest::newRow("Replace collapses the selection to its end and does not take it")
        << true << S("xx abc yy") << 3 << 3 << S("old") << S("new") << true << S("old") << S("new")
        << true << true << true << false << 6 << 6 << 0;
    QTest::newRow("Replace without a replace text")
        << true << S("xx abc yy") << 0 << 0 << S("old") << QString() << true << S("old")
        << QString() << true << true << false << false << 0 << 0 << 0;
    // With no last find text either, Find Next is off as well.
    QTest::newRow("Replace without any text")
        << true << S("xx abc yy") << 0 << 0 << QString() << QString() << true << QString()
        << QString() << true << false << false << false << 0 << 0 << 0;
    // The check box stands for exact comparison, the reverse of the stored ignore-case setting.
    QTest::newRow("exact comparison ticks the case box")
        << true << S("abc") << 1 << 0 << S("old") << S("new") << false << S("old") << S("new")
        << true << true << true << true << 1 << 1 << 0;
}

// Opens the dialog through the functions the jotter uses. They return only after the dialog has
// closed, so the checks made while it is open sit in a callback and the checks on the kept state
// follow the call.
void TstFrmFindForm::opening()
{
    QFETCH(bool, replaceMode);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, lastFind);
    QFETCH(QString, lastReplace);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, findBox);
    QFETCH(QString, replaceBox);
    QFETCH(bool, replaceBoxOn);
    QFETCH(bool, findNextOn);
    QFETCH(bool, replaceOn);
    QFETCH(bool, ticked);
    QFETCH(int, outset);
    QFETCH(int, openSelStart);
    QFETCH(int, openSelLength);

    RecordingMessenger messages;
    Jotter jotter(text, selStart, selLength);
    App().settings.JotterFindText = lastFind;
    App().settings.JotterReplaceText = lastReplace;
    App().jotter.JotterFindIgnoreCase = ignoreCase;
    // A left-over value, so the check at the end shows that opening replaces it in both modes.
    App().jotter.JotterFindSelection = S("stale");

    bool seen = false;
    // Must be registered before the dialog opens, because the open call below does not return
    // until the dialog has been closed.
    OnNextModal<frmFindForm>([&](frmFindForm *dialog) {
        // A failed check leaves the lambda: the dialog must not stay open.
        const auto closing = qScopeGuard([dialog] { dialog->reject(); });
        // Without this flag the test would pass if the dialog never appeared and the callback
        // never ran.
        seen = true;
        QCOMPARE(dialog->windowTitle(), S("Find / Replace"));
        QVERIFY(!(dialog->windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(Box(dialog, S("txtFind"))->text(), findBox);
        QCOMPARE(Box(dialog, S("txtReplace"))->text(), replaceBox);
        QCOMPARE(Enabled(dialog, "txtReplace"), replaceBoxOn);
        QCOMPARE(Enabled(dialog, "lblReplace"), replaceBoxOn);
        QCOMPARE(Enabled(dialog, "cmdFindNext"), findNextOn);
        QCOMPARE(Enabled(dialog, "cmdReplace"), replaceOn);
        QCOMPARE(Enabled(dialog, "cmdReplaceAll"), replaceOn);
        QCOMPARE(Child<QCheckBox>(dialog, S("chkCase"))->isChecked(), ticked);
        // The starting point must match the selection as the dialog left it, not as the test set
        // it.
        QCOMPARE(dialog->Run().Outset(), outset);
        QCOMPARE(jotter.control.SelStart(), openSelStart);
        QCOMPARE(jotter.control.SelLength(), openSelLength);
        // The find box has the keyboard, its text selected.
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(Box(dialog, S("txtFind"))));
        QTRY_COMPARE(Box(dialog, S("txtFind"))->selectedText(), findBox);
        // The normal way out, which ends the modal call; the guard above serves the checks that
        // return early.
        QTest::keyClick(Box(dialog, S("txtFind")), Qt::Key_Escape);
    });
    if (replaceMode)
        OpenReplaceDialog(jotter.control, &jotter.control);
    else
        OpenFindDialog(jotter.control, &jotter.control);
    QVERIFY(seen);
    // Asks the window for its focus widget, which does not depend on the window being active. The
    // line edit had the focus before, so the dialog must have passed it to the editor.
    QCOMPARE(jotter.window.focusWidget(), static_cast<QWidget *>(&jotter.control));
    QVERIFY(messages.shown.isEmpty());
    // In Find mode the selected text is stored even when it was too long or spanned paragraphs and
    // so did not reach the find box. In Replace mode the selection was collapsed, which leaves it
    // empty.
    QCOMPARE(App().jotter.JotterFindSelection, replaceMode ? QString() : jotter.control.SelText());
    // An empty find box does not overwrite the last find text.
    QCOMPARE(App().settings.JotterFindText, findBox.isEmpty() ? lastFind : findBox);
    QVERIFY(!jotter.control.document()->isModified());
}

// Each row plays steps on a dialog and gives the text, selection, number of messages and
// visibility afterwards. In "one two one" the matches lie at 0 and 8, each 3 long, which explains
// most of the expected selections.
void TstFrmFindForm::steps_data()
{
    QTest::addColumn<bool>("replaceMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("messageCount");
    QTest::addColumn<bool>("stillOpen");

    const QString one = S("one two one");
    // The third click finds nothing further: it shows the one message and leaves the second match,
    // at 8, selected.
    QTest::newRow("Find Next steps through and stays open")
        << false << one << 0
        << Texts({"find:one", "click:cmdFindNext", "click:cmdFindNext", "click:cmdFindNext"})
        << QString() << one << 8 << 3 << 1 << true;
    QTest::newRow("Enter in the find box")
        << false << one << 0 << Texts({"find:one", "key:txtFind:Enter", "key:txtFind:Enter"})
        << QString() << one << 8 << 3 << 0 << true;
    QTest::newRow("keypad Enter in the find box")
        << false << one << 0 << Texts({"find:two", "key:txtFind:KeypadEnter"}) << QString() << one
        << 4 << 3 << 0 << true;
    QTest::newRow("F12 in the find box")
        << false << one << 0 << Texts({"find:two", "key:txtFind:F12"}) << QString() << one << 4 << 3
        << 0 << true;
    // Had Shift+Enter worked like Enter, the match at 0 would be selected or a question asked; the
    // selection stays 0, 0.
    QTest::newRow("Shift+Enter is left to the box")
        << true << one << 0
        << Texts({"find:one", "replace:x", "key:txtFind:Shift+Enter", "key:txtReplace:Shift+Enter"})
        << QString() << one << 0 << 0 << 0 << true;
    QTest::newRow("Ctrl+F12 is left to the box")
        << false << one << 0 << Texts({"find:one", "key:txtFind:Ctrl+F12"}) << QString() << one << 0
        << 0 << 0 << true;
    // With exact comparison "ONE" skips the "one" at 0 and is found at 4; the next row finds it at
    // 0 because case is ignored.
    QTest::newRow("F3 makes the search exact")
        << false << S("one ONE") << 0 << Texts({"find:ONE", "key:txtFind:F3", "click:cmdFindNext"})
        << QString() << S("one ONE") << 4 << 3 << 0 << true;
    QTest::newRow("without F3 case is ignored")
        << false << S("one ONE") << 0 << Texts({"find:ONE", "click:cmdFindNext"}) << QString()
        << S("one ONE") << 0 << 3 << 0 << true;
    // From the caret at 9 no match lies ahead, so finding the one at 0 depends on the jump to the
    // top.
    QTest::newRow("Goto to top, then Find Next")
        << false << one << 9 << Texts({"find:one", "click:cmdGotoTop", "click:cmdFindNext"})
        << QString() << one << 0 << 3 << 0 << true;
    // The dialog opened at 4, and Find Next moved on to 8. Going back selects 3 characters at 4,
    // the length of "one", although the text there is "two".
    QTest::newRow("Goto outset selects the find text's length there")
        << false << one << 4 << Texts({"find:one", "click:cmdFindNext", "click:cmdGotoOutset"})
        << QString() << one << 4 << 3 << 0 << true;
    // Two questions are answered with Yes, and the third message is the closing count. "1 two 1"
    // is 7 long, and the caret ends there.
    QTest::newRow("Enter in the replace box runs Replace and closes")
        << true << one << 0 << Texts({"find:one", "replace:1", "key:txtReplace:Enter"}) << S("YY")
        << S("1 two 1") << 7 << 0 << 3 << false;
    // The search starts at the caret, so the "one" at 0 is passed over: one question, then the
    // count. The shorter text is 9 long.
    QTest::newRow("F12 in the replace box, from the caret on")
        << true << one << 2 << Texts({"find:one", "replace:1", "key:txtReplace:F12"}) << S("Y")
        << S("one two 1") << 9 << 0 << 2 << false;
    // A No leaves the match and goes on to the next; after the last one the match at 8 stays
    // selected and the count is still shown.
    QTest::newRow("Replace button, every question No")
        << true << one << 0 << Texts({"find:one", "replace:1", "click:cmdReplace"}) << S("NN")
        << one << 8 << 3 << 3 << false;
    // The first replacement shortens the text by 2, so the second match is at 8 - 2 = 6. Cancel
    // ends the run there, with no count shown.
    QTest::newRow("Cancel at an instance closes")
        << true << one << 0 << Texts({"find:one", "replace:1", "click:cmdReplace"}) << S("YC")
        << S("1 two one") << 6 << 3 << 2 << false;
    // Replace All ignores the caret: from 5 it still changes the "one" at 0. The two messages are
    // the confirmation and the count.
    QTest::newRow("Replace All confirmed")
        << true << one << 5 << Texts({"find:one", "replace:x", "click:cmdReplaceAll"}) << S("Y")
        << S("x two x") << 7 << 0 << 2 << false;
    // Declining closes the dialog too, with the caret still at 5 and no count.
    QTest::newRow("Replace All declined closes without change")
        << true << one << 5 << Texts({"find:one", "replace:x", "click:cmdReplaceAll"}) << S("N")
        << one << 5 << 0 << 1 << false;
    QTest::newRow("Escape in the find box closes")
        << true << one << 0 << Texts({"key:txtFind:Escape"}) << QString() << one << 0 << 0 << 0
        << false;
    QTest::newRow("Escape in the replace box closes")
        << true << one << 0 << Texts({"key:txtReplace:Escape"}) << QString() << one << 0 << 0 << 0
        << false;
    QTest::newRow("Cancel button closes") << true << one << 0 << Texts({"click:cmdCancel"})
                                          << QString() << one << 0 << 0 << 0 << false;
    QTest::newRow("close box closes")
        << true << one << 0 << Texts({"close"}) << QString() << one << 0 << 0 << 0 << false;
    // An empty find text would match between every two characters.
    QTest::newRow("empty find box: Enter does nothing")
        << true << one << 0
        << Texts({"find:", "replace:x", "key:txtFind:Enter", "key:txtReplace:Enter",
                  "key:txtReplace:F12", "click:cmdReplaceAll", "click:cmdReplace"})
        << S("YYYY") << one << 0 << 0 << 0 << true;
    // Four answers are queued but no message is expected, so any question would show up in the
    // count or change the text.
    QTest::newRow("empty replace box: Enter there does nothing")
        << true << one << 0
        << Texts({"find:one", "replace:", "key:txtReplace:Enter", "click:cmdReplaceAll"})
        << S("YYYY") << one << 0 << 0 << 0 << true;
    // The steps test puts "r" into the replace box, so the buttons are off because of the mode and
    // not for want of a replace text.
    QTest::newRow("find mode: no replacing at all")
        << false << one << 0 << Texts({"find:one", "click:cmdReplace", "click:cmdReplaceAll"})
        << S("YYYY") << one << 0 << 0 << 0 << true;
}

// Runs on a dialog that is not modal, so the steps can be played in a row and the open dialog
// examined afterwards.
void TstFrmFindForm::steps()
{
    QFETCH(bool, replaceMode);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QStringList, steps);
    QFETCH(QString, answers);
    QFETCH(QString, after);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, messageCount);
    QFETCH(bool, stillOpen);

    RecordingMessenger messages;
    // Queued before the steps, as each question is answered while the click that raised it is
    // still being handled.
    Script(messages, answers);
    Jotter jotter(text, caret);
    // Loaded into the replace box on opening; rows that need another text type it themselves.
    App().settings.JotterReplaceText = S("r");
    const std::unique_ptr<frmFindForm> dialogWindow = jotter.Show(replaceMode);
    QVERIFY(dialogWindow);
    frmFindForm &dialog = *dialogWindow;
    Play(&dialog, steps);
    QCOMPARE(jotter.control.Text(), after);
    QCOMPARE(jotter.control.SelStart(), selStart);
    QCOMPARE(jotter.control.SelLength(), selLength);
    QCOMPARE(messages.shown.size(), messageCount);
    QCOMPARE(dialog.isVisible(), stillOpen);
    // The document counts as modified exactly when the row changes the text: finding, declining
    // and cancelling at once leave the flag clear.
    QCOMPARE(jotter.control.document()->isModified(), text != after);
}

// Find Next needs a find text; the two replace buttons need both texts and Replace mode as well.
// The rows that empty a box and fill it again show that the buttons follow each change.
void TstFrmFindForm::enabling_data()
{
    QTest::addColumn<bool>("replaceMode");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("findNextOn");
    QTest::addColumn<bool>("replaceOn");

    QTest::newRow("both texts") << true << Texts({"find:a", "replace:b"}) << true << true;
    QTest::newRow("find text emptied")
        << true << Texts({"find:a", "replace:b", "find:"}) << false << false;
    QTest::newRow("replace text emptied")
        << true << Texts({"find:a", "replace:b", "replace:"}) << true << false;
    QTest::newRow("replace text typed again")
        << true << Texts({"find:a", "replace:", "replace:c"}) << true << true;
    QTest::newRow("find text alone") << true << Texts({"find:a", "replace:"}) << true << false;
    QTest::newRow("replace text alone") << true << Texts({"find:", "replace:b"}) << false << false;
    // The second text is the "r" that the test stores beforehand, because the replace box is
    // disabled in this mode and can't be typed into.
    QTest::newRow("find mode with both texts") << false << Texts({"find:a"}) << true << false;
    QTest::newRow("find mode, find text emptied") << false << Texts({"find:"}) << false << false;
}

void TstFrmFindForm::enabling()
{
    QFETCH(bool, replaceMode);
    QFETCH(QStringList, steps);
    QFETCH(bool, findNextOn);
    QFETCH(bool, replaceOn);

    Jotter jotter(S("abc"));
    App().settings.JotterReplaceText = S("r");
    const std::unique_ptr<frmFindForm> dialogWindow = jotter.Show(replaceMode);
    QVERIFY(dialogWindow);
    frmFindForm &dialog = *dialogWindow;
    Play(&dialog, steps);
    QCOMPARE(Enabled(&dialog, "cmdFindNext"), findNextOn);
    QCOMPARE(Enabled(&dialog, "cmdReplace"), replaceOn);
    QCOMPARE(Enabled(&dialog, "cmdReplaceAll"), replaceOn);
    dialog.reject();
}

// The tick is the opposite of ignoreCase: with true the box starts clear, so one F3 ticks it and a
// second clears it. With Shift or Ctrl held, F3 leaves it alone, and the expected tick is then the
// starting one.
void TstFrmFindForm::caseToggle_data()
{
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("ticked");

    QTest::newRow("F3 in the find box") << true << Texts({"key:txtFind:F3"}) << true;
    QTest::newRow("F3 twice") << true << Texts({"key:txtFind:F3", "key:txtFind:F3"}) << false;
    QTest::newRow("F3 in the replace box") << false << Texts({"key:txtReplace:F3"}) << false;
    QTest::newRow("Shift+F3 is left to the box")
        << true << Texts({"key:txtFind:Shift+F3"}) << false;
    QTest::newRow("Ctrl+F3 is left to the box")
        << false << Texts({"key:txtReplace:Ctrl+F3"}) << true;
    QTest::newRow("clicking the box") << true << Texts({"click:chkCase"}) << true;
    QTest::newRow("clicking it clear") << false << Texts({"click:chkCase"}) << false;
}

void TstFrmFindForm::caseToggle()
{
    QFETCH(bool, ignoreCase);
    QFETCH(QStringList, steps);
    QFETCH(bool, ticked);

    Jotter jotter(S("abc"));
    App().jotter.JotterFindIgnoreCase = ignoreCase;
    const std::unique_ptr<frmFindForm> dialogWindow = jotter.Show(true);
    QVERIFY(dialogWindow);
    frmFindForm &dialog = *dialogWindow;
    QCOMPARE(Child<QCheckBox>(&dialog, S("chkCase"))->isChecked(), !ignoreCase);
    Play(&dialog, steps);
    QCOMPARE(Child<QCheckBox>(&dialog, S("chkCase"))->isChecked(), ticked);
    // The setting changes at the moment of the toggle, while the dialog is still open, so it does
    // not depend on how the dialog is closed.
    QCOMPARE(App().jotter.JotterFindIgnoreCase, !ticked);
    dialog.reject();
    // The setting outlives the dialog.
    QCOMPARE(App().jotter.JotterFindIgnoreCase, !ticked);
}

// Shows what closing keeps. A text left in a box becomes the last text and joins the history,
// which is stored sorted without regard to case and holds a text once; an empty box leaves the
// last text as it was. The outcome is the same by button, Escape, close box or after replacing.
void TstFrmFindForm::closingKeepsTexts_data()
{
    QTest::addColumn<bool>("replaceMode");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("replaceText");
    QTest::addColumn<QStringList>("stored");

    // The last texts before: "old" and "new"; the text: "fig and lime".
    const QStringList fruit = Texts({"pear", "Apple", "fig"});
    QTest::newRow("Cancel button")
        << true << fruit << Texts({"find:kiwi", "replace:lime", "click:cmdCancel"}) << QString()
        << S("kiwi") << S("lime") << Texts({"Apple", "fig", "kiwi", "lime", "pear"});
    QTest::newRow("Escape in the replace box")
        << true << fruit << Texts({"find:kiwi", "replace:lime", "key:txtReplace:Escape"})
        << QString() << S("kiwi") << S("lime") << Texts({"Apple", "fig", "kiwi", "lime", "pear"});
    QTest::newRow("close box") << true << fruit << Texts({"find:kiwi", "replace:lime", "close"})
                               << QString() << S("kiwi") << S("lime")
                               << Texts({"Apple", "fig", "kiwi", "lime", "pear"});
    // "fig" is already in the history, so only "date" is added.
    QTest::newRow("after Replace")
        << true << fruit << Texts({"find:fig", "replace:date", "click:cmdReplace"}) << S("Y")
        << S("fig") << S("date") << Texts({"Apple", "date", "fig", "pear"});
    QTest::newRow("after Replace All")
        << true << fruit << Texts({"find:lime", "replace:plum", "click:cmdReplaceAll"}) << S("Y")
        << S("lime") << S("plum") << Texts({"Apple", "fig", "lime", "pear", "plum"});
    QTest::newRow("after Cancel at an instance")
        << true << fruit << Texts({"find:lime", "replace:plum", "click:cmdReplace"}) << S("C")
        << S("lime") << S("plum") << Texts({"Apple", "fig", "lime", "pear", "plum"});
    // The old texts stay as the last texts and enter the history in place of the empty boxes.
    QTest::newRow("empty boxes keep the last texts")
        << true << fruit << Texts({"find:", "replace:", "click:cmdCancel"}) << QString() << S("old")
        << S("new") << Texts({"Apple", "fig", "new", "old", "pear"});
    // The replace box is disabled but still shows "new", which is therefore added to the history
    // as well.
    QTest::newRow("find mode keeps the replace text it shows")
        << false << fruit << Texts({"find:kiwi", "click:cmdFindNext", "click:cmdCancel"})
        << QString() << S("kiwi") << S("new") << Texts({"Apple", "fig", "kiwi", "new", "pear"});
    // The list is emptied at once, and closing then adds the two texts of the boxes, so these two
    // remain.
    QTest::newRow("Clear History, Yes: the two texts alone")
        << true << fruit
        << Texts({"find:kiwi", "replace:lime", "click:cmdClearHist", "click:cmdCancel"}) << S("Y")
        << S("kiwi") << S("lime") << Texts({"kiwi", "lime"});
    QTest::newRow("Clear History, No")
        << true << fruit << Texts({"find:kiwi", "click:cmdClearHist", "click:cmdCancel"}) << S("N")
        << S("kiwi") << S("new") << Texts({"Apple", "fig", "kiwi", "new", "pear"});
    QTest::newRow("Copy to Find") << true << fruit
                                  << Texts(
                                         {"select:pear", "click:cmdCopyToFind", "click:cmdCancel"})
                                  << QString() << S("pear") << S("new")
                                  << Texts({"Apple", "fig", "new", "pear"});
    QTest::newRow("Copy to Replace")
        << true << fruit << Texts({"select:Apple", "click:cmdCopyToReplace", "click:cmdCancel"})
        << QString() << S("old") << S("Apple") << Texts({"Apple", "fig", "old", "pear"});
    // With no entry selected the copy button leaves the find box as it was, so "old" is what
    // closing stores.
    QTest::newRow("Copy with no entry selected")
        << true << fruit << Texts({"click:cmdCopyToFind", "click:cmdCancel"}) << QString()
        << S("old") << S("new") << Texts({"Apple", "fig", "new", "old", "pear"});
    // The history holds 64 entries. From 63 there is room for one more, and the find text goes in
    // first, so "lime" is left out of the history but is still kept as the last replace text.
    QTest::newRow("a full history takes no more")
        << true
        << Texts({"a01", "a02", "a03", "a04", "a05", "a06", "a07", "a08", "a09", "a10", "a11",
                  "a12", "a13", "a14", "a15", "a16", "a17", "a18", "a19", "a20", "a21", "a22",
                  "a23", "a24", "a25", "a26", "a27", "a28", "a29", "a30", "a31", "a32", "a33",
                  "a34", "a35", "a36", "a37", "a38", "a39", "a40", "a41", "a42", "a43", "a44",
                  "a45", "a46", "a47", "a48", "a49", "a50", "a51", "a52", "a53", "a54", "a55",
                  "a56", "a57", "a58", "a59", "a60", "a61", "a62", "a63"})
        << Texts({"find:kiwi", "replace:lime", "click:cmdCancel"}) << QString() << S("kiwi")
        << S("lime")
        << Texts({"a01", "a02", "a03", "a04", "a05", "a06", "a07", "a08", "a09", "a10", "a11",
                  "a12", "a13", "a14", "a15", "a16", "a17", "a18", "a19", "a20", "a21", "a22",
                  "a23", "a24", "a25", "a26", "a27", "a28", "a29", "a30", "a31", "a32", "a33",
                  "a34", "a35", "a36", "a37", "a38", "a39", "a40", "a41", "a42", "a43", "a44",
                  "a45", "a46", "a47", "a48", "a49", "a50", "a51", "a52", "a53", "a54", "a55",
                  "a56", "a57", "a58", "a59", "a60", "a61", "a62", "a63", "kiwi"});
}

void TstFrmFindForm::closingKeepsTexts()
{
    QFETCH(bool, replaceMode);
    QFETCH(QStringList, history);
    QFETCH(QStringList, steps);
    QFETCH(QString, answers);
    QFETCH(QString, findText);
    QFETCH(QString, replaceText);
    QFETCH(QStringList, stored);

    RecordingMessenger messages;
    Script(messages, answers);
    Jotter jotter(S("fig and lime"));
    App().settings.JotterFindText = S("old");
    App().settings.JotterReplaceText = S("new");
    // Must be set before Show, since the dialog takes its list from it on opening.
    App().jotter.JotterFindHistory = history;
    const std::unique_ptr<frmFindForm> dialogWindow = jotter.Show(replaceMode);
    QVERIFY(dialogWindow);
    frmFindForm &dialog = *dialogWindow;
    // The rows give the history unsorted, so this shows that it is sorted for display on opening
    // and not just when stored.
    QCOMPARE(dialog.HistoryShown(), JotterFind::SortedHistory(history));
    Play(&dialog, steps);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(App().settings.JotterFindText, findText);
    QCOMPARE(App().settings.JotterReplaceText, replaceText);
    QCOMPARE(App().jotter.JotterFindHistory, stored);
    // The dialog object outlives its closing because the pointer still owns it, so the list can be
    // compared after it has been hidden.
    QCOMPARE(dialog.HistoryShown(), stored);
}

// Checks the question itself and that Yes empties the shown list while the dialog stays open.
void TstFrmFindForm::clearHistoryQuestion()
{
    RecordingMessenger messages;
    messages.Answer(MessageButton::Yes);
    Jotter jotter(S("abc"));
    App().jotter.JotterFindHistory = Texts({"a", "b"});
    const std::unique_ptr<frmFindForm> dialogWindow = jotter.Show(false);
    QVERIFY(dialogWindow);
    frmFindForm &dialog = *dialogWindow;
    Play(&dialog, Texts({"click:cmdClearHist"}));
    QCOMPARE(messages.shown.size(), 1);
    const MessageRequest &asked = messages.shown.first();
    QCOMPARE(asked.text, S("Clear history list now?"));
    QCOMPARE(asked.icon, MessageIcon::Information);
    QCOMPARE(asked.title, QString());
    QCOMPARE(asked.buttons, MessageButton::Yes | MessageButton::No);
    QVERIFY(dialog.HistoryShown().isEmpty());
    QVERIFY(dialog.isVisible());
    dialog.reject();
}

// A line edit holds one line, so line breaks in a pasted text have to become spaces. The pair \r\n
// counts as one break: "a\r\nb\nc" becomes "a b c", 5 characters, not 6.
void TstFrmFindForm::pastedLinesBecomeOneLine()
{
    Jotter jotter(S("abc"));
    App().settings.JotterFindText = S("one");
    App().settings.JotterReplaceText = S("two");
    const std::unique_ptr<frmFindForm> dialogWindow = jotter.Show(true);
    QVERIFY(dialogWindow);
    frmFindForm &dialog = *dialogWindow;
    QApplication::clipboard()->setText(S("a\r\nb\nc"));
    QLineEdit *find = Box(&dialog, S("txtFind"));
    find->setFocus();
    // Moves the cursor behind "one" and drops the selection, so that the paste adds to the text
    // and does not replace it.
    find->end(false);
    QTest::keyClick(find, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(find->text(), S("onea b c"));
    // The cursor ends behind the pasted part: 3 + 5 = 8 here, and 0 + 5 = 5 in the replace box,
    // where the paste went in front.
    QCOMPARE(find->cursorPosition(), 8);
    QLineEdit *replace = Box(&dialog, S("txtReplace"));
    replace->setFocus();
    replace->setCursorPosition(0);
    QTest::keyClick(replace, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(replace->text(), S("a b ctwo"));
    QCOMPARE(replace->cursorPosition(), 5);
    dialog.reject();
    // The settings file keeps the texts one a line.
    QCOMPARE(App().settings.JotterFindText, S("onea b c"));
    QCOMPARE(App().settings.JotterReplaceText, S("a b ctwo"));
}

// Each click moves the dialog one place on: centre, top right, bottom right, bottom left, top
// left, then the centre again.
void TstFrmFindForm::reposition()
{
    Jotter jotter(S("abc"));
    // Works out the expected corner from the frame, title bar included, within the available part
    // of the screen. With an area of 800 x 600 at 0, 0 and a frame of 400 x 300, right is 400,
    // bottom is 600 - 300 - 21 = 279 and the centre place is 200, 150.
    auto expected = [](const QWidget &dialog, int place) {
        const QRect screen = dialog.screen()->availableGeometry();
        const QSize size = dialog.frameGeometry().size();
        const int right = screen.left() + screen.width() - size.width();
        const int bottom = screen.top() + screen.height() - size.height() - 21;
        switch (place) {
        case 1:
            return QPoint(right, screen.top());
        case 2:
            return QPoint(right, bottom);
        case 3:
            return QPoint(screen.left(), bottom);
        case 4:
            return screen.topLeft();
        default:
            return QPoint(screen.left() + (screen.width() - size.width()) / 2,
                          screen.top() + (screen.height() - size.height()) / 2);
        }
    };
    {
        const std::unique_ptr<frmFindForm> dialogWindow = jotter.Show(false);
        QVERIFY(dialogWindow);
        frmFindForm &dialog = *dialogWindow;
        // After the reset the place is 0, so a first opening is centred.
        QCOMPARE(dialog.frameGeometry().topLeft(), expected(dialog, 0));
        // Goes through all five places, wraps from 4 to 0 and stops at 2, which differs from the
        // default and can be recognised in the second dialog.
        for (int place : {1, 2, 3, 4, 0, 1, 2}) {
            Play(&dialog, Texts({"click:cmdReposition"}));
            QCOMPARE(int(App().jotter.FindWindowPlace), place);
            // The place number changes at once, but the window system may move the frame later, so
            // the position is polled.
            QTRY_COMPARE(dialog.frameGeometry().topLeft(), expected(dialog, place));
        }
        dialog.reject();
    }
    // The place outlives the dialog.
    const std::unique_ptr<frmFindForm> againWindow = jotter.Show(true);
    QVERIFY(againWindow);
    frmFindForm &again = *againWindow;
    // The second dialog is in Replace mode and the first was in Find mode, so both modes share one
    // place.
    QCOMPARE(int(App().jotter.FindWindowPlace), 2);
    QCOMPARE(again.frameGeometry().topLeft(), expected(again, 2));
    again.reject();
}

// One pass through Replace as a user would do it, with the modal dialog worked from a callback. In
// the text "cat" stands at 0, 5 and 21 and "Cat" at 13; the selection 0 to 3 collapses to its end,
// so the first "cat" is never offered.
void TstFrmFindForm::typingAndButtonsThroughTheJotter()
{
    // Replace from the menu, with a selection: the dialog starts after it.
    RecordingMessenger messages;
    // The answers are used in turn: No for the match at 5, Yes for the one at 21, and Ok for the
    // closing count.
    messages.Answer(MessageButton::No);
    messages.Answer(MessageButton::Yes);
    messages.Answer(MessageButton::Ok);
    Jotter jotter(S("cat, cat and Cat\nand cat"), 0, 3);
    App().settings.JotterFindText = S("dog");
    bool seen = false;
    OnNextModal<frmFindForm>([&](frmFindForm *dialog) {
        // A failed check leaves the lambda: the dialog must not stay open.
        const auto closing = qScopeGuard([dialog] { dialog->reject(); });
        // Checked after the open call, so that a dialog that never appeared does not pass
        // unnoticed.
        seen = true;
        QLineEdit *find = Box(dialog, S("txtFind"));
        QLineEdit *replace = Box(dialog, S("txtReplace"));
        QCOMPARE(find->text(), S("dog"));
        // The whole text is selected: typing replaces it.
        QTest::keyClicks(find, S("cat"));
        QCOMPARE(find->text(), S("cat"));
        // There is no replace text yet, so the button stays off until "cow" is typed.
        QVERIFY(!Enabled(dialog, "cmdReplace"));
        replace->setFocus();
        QTest::keyClicks(replace, S("cow"));
        QVERIFY(Enabled(dialog, "cmdReplace"));
        // A real mouse click at the button's place, unlike click(), also needs the button to be
        // where it can be hit.
        QTest::mouseClick(Child<QAbstractButton>(dialog, S("cmdFindNext")), Qt::LeftButton);
        QCOMPARE(jotter.control.SelStart(), 5);
        QTest::mouseClick(Child<QAbstractButton>(dialog, S("cmdGotoOutset")), Qt::LeftButton);
        // Back at 3, the end of the original selection, so the matches at 5 and 21 both lie ahead
        // again when Replace starts.
        QCOMPARE(jotter.control.SelStart(), 3);
        QCOMPARE(jotter.control.SelLength(), 3);
        // Ticking the box makes the comparison exact, which keeps "Cat" at 13 out of the
        // questions.
        Child<QAbstractButton>(dialog, S("chkCase"))->click();
        // From the caret: "cat" at 5 (No), "cat" at 21 (Yes); "Cat" differs in case.
        QTest::mouseClick(Child<QAbstractButton>(dialog, S("cmdReplace")), Qt::LeftButton);
    });
    OpenReplaceDialog(jotter.control, &jotter.control);
    QVERIFY(seen);
    QCOMPARE(jotter.control.Text(), S("cat, cat and Cat\nand cow"));
    // The count says 1 because the match answered with No is not counted.
    QCOMPARE(
        TextsShown(messages),
        Texts({"Exchange this instance ?\r\n\r\nFind\t\"cat\"\r\n\r\nReplace\t\"cow\"\r\n",
               "Exchange this instance ?\r\n\r\nFind\t\"cat\"\r\n\r\nReplace\t\"cow\"\r\n",
               "1 replacements in this text.\r\n\r\nFind\t\"cat\"\r\n\r\nReplace\t\"cow\"\r\n"}));
    QCOMPARE(App().settings.JotterFindText, S("cat"));
    QCOMPARE(App().settings.JotterReplaceText, S("cow"));
    // The history was empty after the reset, so it holds just the two texts used here.
    QCOMPARE(App().jotter.JotterFindHistory, Texts({"cat", "cow"}));
    QVERIFY(!App().jotter.JotterFindIgnoreCase);
    QCOMPARE(jotter.window.focusWidget(), static_cast<QWidget *>(&jotter.control));
    QVERIFY(jotter.control.document()->isModified());
}

// Checks the layout in Replace mode, with texts in both boxes and a filled history, so the
// controls are tested with content in them.
void TstFrmFindForm::replaceModeLayout()
{
    Jotter jotter(S("abc"));
    App().settings.JotterFindText = S("colour");
    App().settings.JotterReplaceText = S("color");
    App().jotter.JotterFindHistory = Texts({"colour", "color", "grey", "gray", "centre", "center",
                                            "theatre", "a longer text to find in the jotter"});
    const std::unique_ptr<frmFindForm> dialogWindow = jotter.Show(true);
    QVERIFY(dialogWindow);
    frmFindForm &dialog = *dialogWindow;

    // Every control shows whole, inside the dialog, overlapping no other.
    QList<QWidget *> controls;
    for (const char *name :
         {"lbl1", "txtFind", "lblReplace", "txtReplace", "cmdFindNext", "cmdReplace",
          "cmdReplaceAll", "chkCase", "cmdGotoTop", "cmdGotoOutset", "cmdCancel", "UserHistory",
          "cmdCopyToFind", "cmdCopyToReplace", "cmdClearHist", "cmdReposition"}) {
        QWidget *w = Child<QWidget>(&dialog, S(name));
        QVERIFY2(w, name);
        QVERIFY2(w->isVisible(), name);
        // geometry() is relative to the parent, so this and the overlap check rely on the controls
        // sitting directly on the dialog.
        QVERIFY2(dialog.rect().contains(w->geometry()), name);
        // The minimum size hint is what a control needs to show its content, so a translated or
        // longer caption that no longer fits fails here.
        QVERIFY2(w->width() >= w->minimumSizeHint().width(), name);
        QVERIFY2(w->height() >= w->minimumSizeHint().height(), name);
        // Compares with the controls already passed, so each pair is checked once and no control
        // is compared with itself.
        for (QWidget *other : std::as_const(controls))
            QVERIFY2(!w->geometry().intersects(other->geometry()),
                     qPrintable(S(name) + QStringLiteral(" overlaps ") + other->objectName()));
        controls.append(w);
    }
    QCOMPARE(Child<QListWidget>(&dialog, S("UserHistory"))->count(), 8);

    // Left unset in an ordinary run, in which case no picture is written.
    const QString folder = qEnvironmentVariable("LATTICA_FIND_SHOT");
    if (!folder.isEmpty())
        QVERIFY(dialog.grab().save(QDir(folder).filePath(QStringLiteral("findreplace.png"))));
    dialog.reject();
}

// Provides main; the moc output has to be included because the class with Q_OBJECT is declared in
// this source file.
QTEST_MAIN(TstFrmFindForm)
#include "tst_frmfindform.moc"
