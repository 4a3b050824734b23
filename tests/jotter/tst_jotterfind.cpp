/*
 * Drives the search and replace code directly on a text editor and compares what it leaves behind:
 * text, selection, modified flag and the messages shown. The table-driven tests put one case in
 * each row of a _data function, and the function of the same name runs once per row. A typical run
 * queues the answers to coming questions, fills an editor through Prepare, creates a JotterFindRun
 * on it and calls one operation. The answers must be queued first, since the questions are asked
 * inside that call. Expected messages are built with the same Describe that turns the recorded
 * ones into lines, so wording, icon, buttons and order are compared together. Options, last texts
 * and history live in the shared App() state, which init resets before each test and each row.
 */
#include "appstate.h"
#include "jotterfind.h"
#include "jotterfindrun.h"
#include "recordingmessenger.h"
#include "textcontrol.h"

#include <QTest>
#include <QTextDocument>

/*
 * Finding and replacing in the jotter's text without the dialog: Find Next,
 * the positions of the search, Replace with its question at each instance,
 * Replace All with its confirmation and summary, the history, the window
 * places, and every message word for word.
 */

namespace {

// Decodes as UTF-8 so that accented literals become single characters. Positions depend on it: in
// "Über über" the second word starts at 5, where counting bytes would give 6.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Builds a list of strings from plain literals, so that the history rows stay short.
QStringList Texts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

/** A message as one line: icon, title, buttons, preselected button, text. */
QString Describe(MessageIcon icon, const QString &text, const QString &title, int buttons,
                 MessageButton preselected)
{
    // The message text goes in last. Each arg() call works on the whole string built so far, so a
    // marker such as %1 inside a find text put in earlier would be filled by a later argument.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(int(icon))
        .arg(title)
        .arg(buttons)
        .arg(int(preselected))
        .arg(text);
}

// Turns the recorded messages into lines in the order they were shown. Comparing the whole list
// therefore also catches a message that is missing, extra or out of turn.
QStringList Described(const QList<MessageRequest> &shown)
{
    QStringList lines;
    for (const MessageRequest &r : shown)
        lines.append(Describe(r.icon, r.text, r.title, r.buttons, r.defaultButton));
    return lines;
}

// Expects a plain notice: an empty title, OK as the single button and no preselected one. The find
// text is quoted exactly as it was passed in.
QString NoFurther(const QString &find)
{
    return Describe(MessageIcon::Warning,
                    QStringLiteral("No (further) find for string:\r\n\r\n\"") + find +
                        QStringLiteral("\"\r\n"),
                    QString(), int(MessageButton::Ok), MessageButton::None);
}

// No is the preselected button here, unlike in ConfirmAll. The two texts are set off by tabs and
// quotation marks, which belong to the compared wording.
QString Question(const char *find, const char *replace)
{
    return Describe(MessageIcon::Question,
                    QStringLiteral("Exchange this instance ?\r\n\r\nFind\t\"") + S(find) +
                        QStringLiteral("\"\r\n\r\nReplace\t\"") + S(replace) +
                        QStringLiteral("\"\r\n"),
                    QString(), MessageButton::Yes | MessageButton::No | MessageButton::Cancel,
                    MessageButton::No);
}

// The caller passes the complete first line, because the two commands word their result
// differently: "2 replacements in this text." after single questions, "No of replacements:  2"
// with two blanks after Replace All. The number does not change the wording, so one replacement
// reads "1 replacements".
QString Summary(const char *line, const char *find, const char *replace)
{
    return Describe(MessageIcon::Warning,
                    S(line) + QStringLiteral("\r\n\r\nFind\t\"") + S(find) +
                        QStringLiteral("\"\r\n\r\nReplace\t\"") + S(replace) +
                        QStringLiteral("\"\r\n"),
                    QString(), int(MessageButton::Ok), MessageButton::None);
}

// The one expected message with a title. It offers no Cancel, and Yes is preselected.
QString ConfirmAll(const char *find, const char *replace)
{
    return Describe(MessageIcon::Warning,
                    QStringLiteral("This operation will replace all occurrences of\r\n\r\n\"") +
                        S(find) + QStringLiteral("\"\r\n\r\nwith the following string\r\n\r\n\"") +
                        S(replace) +
                        QStringLiteral("\"\r\n\r\nAre you sure you want to do this?\r\n"),
                    QStringLiteral("Please confirm"), MessageButton::Yes | MessageButton::No,
                    MessageButton::Yes);
}

/** Queues answers written as letters: Y Yes, N No, C Cancel, E Escape (no answer). */
void Script(RecordingMessenger &messages, const QString &answers)
{
    // One answer is queued per letter, in the order of the questions, so "YN" accepts the first
    // instance and declines the second. An empty string queues nothing.
    for (QChar c : answers) {
        switch (c.unicode()) {
        case 'Y':
            messages.Answer(MessageButton::Yes);
            break;
        case 'N':
            messages.Answer(MessageButton::No);
            break;
        case 'C':
            messages.Answer(MessageButton::Cancel);
            break;
        // E ends up here, as would any letter other than Y, N and C, so a mistyped script acts as
        // a question closed without an answer.
        default:
            messages.Answer(MessageButton::None);
            break;
        }
    }
}

/** An editor holding @p text, the selection set, not modified. */
void Prepare(TextControl &control, const QString &text, int selStart, int selLength = 0)
{
    // The text comes first because the selection is a position in it, and the start comes before
    // the length that counts from it.
    control.SetText(text);
    control.SetSelStart(selStart);
    control.SetSelLength(selLength);
    // Cleared last, so that a modified flag seen later in a test can come only from the operation
    // under test.
    control.document()->setModified(false);
}

// Numbered(3, "e") gives e00, e01, e02. The leading zero keeps alphabetical order equal to numeric
// order for up to 100 entries, so sorting the history leaves such a list as it is.
QStringList Numbered(int count, const char *prefix)
{
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries.append(S(prefix) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return entries;
}

} // namespace

// Qt Test runs the private slots as tests, except init and the _data functions, which it calls
// around them. A _data function is tied to its test by name alone, so both must be renamed
// together.
class TstJotterFind : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void findNext_data();
    void findNext();
    void searchPositions_data();
    void searchPositions();
    void replaceAsking_data();
    void replaceAsking();
    void replaceAll_data();
    void replaceAll();
    void replaceAllIsOneUndoStep();
    void replaceAllOnALargeText();
    void emptyTextsDoNothing_data();
    void emptyTextsDoNothing();
    void instanceAcrossCellsIsPassedOver();
    void gotoTopAndOutset();
    void selectionAsFindText_data();
    void selectionAsFindText();
    void oneLine_data();
    void oneLine();
    void history_data();
    void history();
    void windowPlaces_data();
    void windowPlaces();
    void repositionGoesRound_data();
    void repositionGoesRound();
};

void TstJotterFind::init()
{
    // Runs before each data row too, so an option or history set by one row cannot leak into the
    // next.
    ResetApp();
}

// Each row is a series of Find Next calls on the same editor, so every search begins where the one
// before left the selection. In "one two one" the instances start at 0 and 8, and a third call
// finds nothing.
void TstJotterFind::findNext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("ignoreCase");
    // The selection start after each Find Next; -1: nothing found.
    QTest::addColumn<QList<int>>("starts");

    QTest::newRow("one two one from the start")
        << S("one two one") << 0 << 0 << S("one") << true << QList<int>{0, 8, -1};
    // The search starts at the caret, not at the word around it: from 1 the instance at 0 is
    // already passed, and 8 is next.
    QTest::newRow("caret inside the first instance")
        << S("one two one") << 1 << 0 << S("one") << true << QList<int>{8, -1};
    QTest::newRow("goes on after a selection")
        << S("one two one") << 0 << 3 << S("one") << true << QList<int>{8, -1};
    // The caret at 9 stands inside the last instance, which starts at 8. The second call must fail
    // as well, so a failed search does not restart at the top.
    QTest::newRow("no wrap-around to the start")
        << S("one two one") << 9 << 0 << S("one") << true << QList<int>{-1, -1};
    QTest::newRow("case ignored") << S("one") << 0 << 0 << S("ONE") << true << QList<int>{0, -1};
    QTest::newRow("exact case") << S("one") << 0 << 0 << S("ONE") << false << QList<int>{-1};
    QTest::newRow("exact case passes over the other case")
        << S("One one") << 0 << 0 << S("one") << false << QList<int>{4, -1};
    QTest::newRow("accented letters ignore case")
        << S("Über über") << 0 << 0 << S("ÜBER") << true << QList<int>{0, 5, -1};
    // After the hit at 0 the selection covers 0 to 2, and the search goes on at 2. Going on one
    // character after the last start would give 1 instead.
    QTest::newRow("instances do not overlap")
        << S("aaaa") << 0 << 0 << S("aa") << true << QList<int>{0, 2, -1};
    // CR LF counts as a single position: "ab" takes 0 and 1, the break 2, "cd" 3 and 4, the next
    // break 5, so the second "cd" starts at 6.
    QTest::newRow("positions count paragraph breaks")
        << S("ab\r\ncd\ncd") << 0 << 0 << S("cd") << true << QList<int>{3, 6, -1};
    QTest::newRow("find longer than the text")
        << S("ab") << 0 << 0 << S("abc") << true << QList<int>{-1};
}

void TstJotterFind::findNext()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, find);
    QFETCH(bool, ignoreCase);
    QFETCH(QList<int>, starts);

    // The messenger is passed to neither the editor nor the run, yet receives what the run shows.
    // It has to exist before the first call that may show a message.
    RecordingMessenger messages;
    TextControl control;
    Prepare(control, text, selStart, selLength);
    // Set before the run is created, so the test does not depend on the moment at which the run
    // reads the option.
    App().jotter.JotterFindIgnoreCase = ignoreCase;
    JotterFindRun run(control);
    QStringList expected;
    // The expected messages grow along with the searches: each -1 adds one notice and a hit adds
    // none. The row without wrap-around therefore expects the same notice twice.
    for (int start : starts) {
        const int beforeStart = control.SelStart();
        const int beforeLength = control.SelLength();
        QCOMPARE(run.FindNext(find), start >= 0);
        if (start >= 0) {
            QCOMPARE(control.SelStart(), start);
            QCOMPARE(control.SelLength(), find.size());
        } else {
            // The selection stays where the last find left it.
            QCOMPARE(control.SelStart(), beforeStart);
            QCOMPARE(control.SelLength(), beforeLength);
            expected.append(NoFurther(find));
        }
    }
    QCOMPARE(Described(messages.shown), expected);
    // The expected positions are counted in this text, so the editor's own text and the document's
    // plain text must agree, with one character per paragraph break.
    QCOMPARE(control.Text(), control.document()->toPlainText());
    QVERIFY(!control.document()->isModified());
}

// FindString counts its start from 1 while the selection counts from 0, so start 4 selects from 3.
// startAfter is the caller's variable after the call: a value below 1 comes back as 1, and any
// other comes back unchanged, even 100.
void TstJotterFind::searchPositions_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("startAfter");

    // "abcabc": the instances start at the positions 1 and 4 (from 1).
    QTest::newRow("0 is taken as 1") << 0 << true << 0 << 1;
    QTest::newRow("negative is taken as 1") << -5 << true << 0 << 1;
    QTest::newRow("1 finds the first") << 1 << true << 0 << 1;
    // Start 2 is index 1, one past the first "abc", so the next hit is the one at index 3.
    QTest::newRow("2 passes over the first") << 2 << true << 3 << 2;
    QTest::newRow("the instance's own position finds it") << 4 << true << 3 << 4;
    QTest::newRow("after the last instance") << 5 << false << 5 << 5;
    // When nothing is found, the caret stays at 5, where the test put it.
    QTest::newRow("beyond the end") << 100 << false << 5 << 100;
}

void TstJotterFind::searchPositions()
{
    QFETCH(int, start);
    QFETCH(bool, found);
    QFETCH(int, selStart);
    QFETCH(int, startAfter);

    RecordingMessenger messages;
    TextControl control;
    Prepare(control, S("abcabc"), 5);
    JotterFindRun run(control);
    // Both start and end are written by the call. The -1 makes sure that the 6 checked below, the
    // length of the text, was really set.
    int end = -1;
    QCOMPARE(run.FindString(S("abc"), QString(), start, end), found);
    QCOMPARE(end, 6);
    QCOMPARE(start, startAfter);
    QCOMPARE(control.SelStart(), selStart);
    QCOMPARE(control.SelLength(), found ? 3 : 0);
    // FindString reports through its return value alone; the notice about no further instance is
    // shown by FindNext.
    QVERIFY(messages.shown.isEmpty());
}

// The answers hold one letter for each question expected. The summary appears when the search
// reaches the end of the text, but not after Cancel, while replacements made before a Cancel stay
// in the text.
void TstJotterFind::replaceAsking_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("replacements");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("abab, Yes to both")
        << S("abab") << 0 << S("ab") << S("x") << S("YY") << S("xx") << 2 << false
        << QStringList{Question("ab", "x"), Question("ab", "x"),
                       Summary("2 replacements in this text.", "ab", "x")};
    // The summary depends on replacements, not on hits: two instances were found and declined, yet
    // the line is the same as when nothing matches.
    QTest::newRow("every question answered No")
        << S("abab") << 0 << S("ab") << S("x") << S("NN") << S("abab") << 0 << false
        << QStringList{Question("ab", "x"), Question("ab", "x"),
                       Summary("No find in this text!", "ab", "x")};
    QTest::newRow("Yes, then No") << S("abab") << 0 << S("ab") << S("x") << S("YN") << S("xab") << 1
                                  << false
                                  << QStringList{
                                         Question("ab", "x"), Question("ab", "x"),
                                         Summary("1 replacements in this text.", "ab", "x")};
    QTest::newRow("Cancel at the first instance: no summary")
        << S("abab") << 0 << S("ab") << S("x") << S("C") << S("abab") << 0 << true
        << QStringList{Question("ab", "x")};
    QTest::newRow("Yes, then Cancel")
        << S("abab") << 0 << S("ab") << S("x") << S("YC") << S("xab") << 1 << true
        << QStringList{Question("ab", "x"), Question("ab", "x")};
    QTest::newRow("question closed unanswered counts as Cancel")
        << S("abab") << 0 << S("ab") << S("x") << S("E") << S("abab") << 0 << true
        << QStringList{Question("ab", "x")};
    QTest::newRow("from the caret on")
        << S("ab ab ab") << 3 << S("ab") << S("x") << S("YY") << S("ab x x") << 2 << false
        << QStringList{Question("ab", "x"), Question("ab", "x"),
                       Summary("2 replacements in this text.", "ab", "x")};
    // From caret 1 the search misses the instance at 0 and meets the one at 2, so a single
    // question leads to "abx".
    QTest::newRow("caret inside an instance passes over it")
        << S("abab") << 1 << S("ab") << S("x") << S("Y") << S("abx") << 1 << false
        << QStringList{Question("ab", "x"), Summary("1 replacements in this text.", "ab", "x")};
    QTest::newRow("nothing to find: no question")
        << S("abc") << 0 << S("z") << S("x") << QString() << S("abc") << 0 << false
        << QStringList{Summary("No find in this text!", "z", "x")};
    // "a a" becomes "aa a" after the first Yes, and the search goes on at 2, behind the inserted
    // text. Going on at 1 would ask about the second inserted "a" and use up the other answer.
    QTest::newRow("a replacement holding the find text is not asked about")
        << S("a a") << 0 << S("a") << S("aa") << S("YY") << S("aa aa") << 2 << false
        << QStringList{Question("a", "aa"), Question("a", "aa"),
                       Summary("2 replacements in this text.", "a", "aa")};
    // The second "one" starts at 8 in the original text, but at 10 once "three" has replaced the
    // first. Positions must therefore follow the changed text.
    QTest::newRow("longer replacements move the later instances")
        << S("one two one") << 0 << S("one") << S("three") << S("YY") << S("three two three") << 2
        << false
        << QStringList{Question("one", "three"), Question("one", "three"),
                       Summary("2 replacements in this text.", "one", "three")};
    // This test does not set JotterFindIgnoreCase, so the row relies on the option being on after
    // ResetApp.
    QTest::newRow("case ignored") << S("Ab aB") << 0 << S("ab") << S("x") << S("YY") << S("x x")
                                  << 2 << false
                                  << QStringList{
                                         Question("ab", "x"), Question("ab", "x"),
                                         Summary("2 replacements in this text.", "ab", "x")};
    // No leaves the first "ab" in place and the search goes on behind it, into the next paragraph.
    QTest::newRow("across paragraphs")
        << S("ab\nab") << 0 << S("ab") << S("x") << S("NY") << S("ab\nx") << 1 << false
        << QStringList{Question("ab", "x"), Question("ab", "x"),
                       Summary("1 replacements in this text.", "ab", "x")};
}

void TstJotterFind::replaceAsking()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, answers);
    QFETCH(QString, after);
    QFETCH(int, replacements);
    QFETCH(bool, cancelled);
    QFETCH(QStringList, shown);

    RecordingMessenger messages;
    // The questions are asked inside ReplaceFromCaret, so all answers must be waiting before it is
    // called.
    Script(messages, answers);
    TextControl control;
    Prepare(control, text, caret);
    JotterFindRun run(control);
    // True means that the command was carried out, not that something changed: rows with no hit
    // and rows ending in Cancel expect it as well. Empty texts give false, as emptyTextsDoNothing
    // checks.
    QVERIFY(run.ReplaceFromCaret(find, replace));
    QCOMPARE(control.Text(), after);
    QCOMPARE(run.ReplacementCount(), replacements);
    QCOMPARE(Described(messages.shown), shown);
    // Expected in every row, so Stopped does not tell a cancelled run from one that reached the
    // end.
    QVERIFY(run.Stopped());
    // Asking and selecting alone must not mark the text as modified; it takes at least one
    // replacement.
    QCOMPARE(control.document()->isModified(), replacements > 0);
    if (cancelled) {
        // The instance asked about last stays selected.
        QCOMPARE(control.SelText().compare(find, Qt::CaseInsensitive), 0);
    }
}

// The confirmation is the one question, so each row has a single answer. Anything but Yes ends the
// command with the text unchanged and no summary.
void TstJotterFind::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("abab becomes xx")
        << S("abab") << 0 << S("ab") << S("x") << true << S("Y") << S("xx")
        << QStringList{ConfirmAll("ab", "x"), Summary("No of replacements:  2", "ab", "x")};
    // The inserted "aa" must not be searched again. Otherwise each replacement would supply new
    // instances and the command would not end.
    QTest::newRow("a becomes aa and the command ends")
        << S("a") << 0 << S("a") << S("aa") << true << S("Y") << S("aa")
        << QStringList{ConfirmAll("a", "aa"), Summary("No of replacements:  1", "a", "aa")};
    // The caret at 5 is the end of "ab ab", so a search from the caret would find nothing; both
    // instances must still be replaced.
    QTest::newRow("the whole text, whatever the caret")
        << S("ab ab") << 5 << S("ab") << S("x") << true << S("Y") << S("x x")
        << QStringList{ConfirmAll("ab", "x"), Summary("No of replacements:  2", "ab", "x")};
    QTest::newRow("declined: no change, no summary")
        << S("abab") << 0 << S("ab") << S("x") << true << S("N") << S("abab")
        << QStringList{ConfirmAll("ab", "x")};
    QTest::newRow("confirmation closed unanswered")
        << S("abab") << 0 << S("ab") << S("x") << true << S("E") << S("abab")
        << QStringList{ConfirmAll("ab", "x")};
    // The confirmation comes before the search, so it is shown even when there is nothing to
    // replace, and the summary then reports 0.
    QTest::newRow("nothing to replace")
        << S("abc") << 0 << S("z") << S("x") << true << S("Y") << S("abc")
        << QStringList{ConfirmAll("z", "x"), Summary("No of replacements:  0", "z", "x")};
    QTest::newRow("exact case") << S("Ab ab") << 0 << S("ab") << S("x") << false << S("Y")
                                << S("Ab x")
                                << QStringList{ConfirmAll("ab", "x"),
                                               Summary("No of replacements:  1", "ab", "x")};
    QTest::newRow("case ignored") << S("Ab ab") << 0 << S("ab") << S("x") << true << S("Y")
                                  << S("x x")
                                  << QStringList{ConfirmAll("ab", "x"),
                                                 Summary("No of replacements:  2", "ab", "x")};
    // The CR LF in the input reads back as a plain LF, which is why the expected text has none.
    QTest::newRow("in every paragraph")
        << S("ab\nab\r\nab") << 0 << S("ab") << S("xyz") << true << S("Y") << S("xyz\nxyz\nxyz")
        << QStringList{ConfirmAll("ab", "xyz"), Summary("No of replacements:  3", "ab", "xyz")};
    QTest::newRow("quotation marks and tabs stay as typed")
        << S("say \"hi\"") << 0 << S("\"hi\"") << S("\tbye") << true << S("Y") << S("say \tbye")
        << QStringList{ConfirmAll("\"hi\"", "\tbye"),
                       Summary("No of replacements:  1", "\"hi\"", "\tbye")};
}

void TstJotterFind::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    QFETCH(QStringList, shown);

    RecordingMessenger messages;
    Script(messages, answer);
    TextControl control;
    Prepare(control, text, caret);
    App().jotter.JotterFindIgnoreCase = ignoreCase;
    JotterFindRun run(control);
    // True here even when the confirmation was declined, so the outcome has to be read from the
    // text and the messages.
    QVERIFY(run.ReplaceAll(find, replace));
    QCOMPARE(control.Text(), after);
    QCOMPARE(Described(messages.shown), shown);
    // Comparing with the input works because the rows without replacements hold no CR LF. Such a
    // break would read back as LF and make the texts differ without any change.
    QCOMPARE(control.document()->isModified(), text != after);
}

void TstJotterFind::replaceAllIsOneUndoStep()
{
    // No answer is queued, and the replacement must still go ahead. A None that was queued, as in
    // the unanswered row of replaceAll_data, declines instead.
    RecordingMessenger messages;
    TextControl control;
    Prepare(control, S("cat and cat\nand cat"), 0);
    // Empties the undo history after the text is set, so Replace All is the first step in it. Only
    // then does "nothing left to undo" at the end prove that all three replacements form a single
    // step.
    control.document()->clearUndoRedoStacks();
    JotterFindRun run(control);
    QVERIFY(run.ReplaceAll(S("cat"), S("dog")));
    QCOMPARE(control.Text(), S("dog and dog\nand dog"));
    QCOMPARE(run.ReplacementCount(), 3);
    // The caret stands right after the last replacement.
    QCOMPARE(control.SelStart(), 19);
    // The 19 is also the end of the new text: 11 characters, one paragraph break, then the 7 of
    // "and dog".
    QCOMPARE(control.SelLength(), 0);
    QVERIFY(control.document()->isModified());
    // One undo takes the whole Replace All back, and nothing is left to undo.
    control.undo();
    QCOMPARE(control.Text(), S("cat and cat\nand cat"));
    QVERIFY(!control.document()->isUndoAvailable());
}

void TstJotterFind::replaceAllOnALargeText()
{
    // About 1 MB in 10,000 paragraphs, one instance in each.
    const QString filler = QString(48, QLatin1Char('w'));
    QString text;
    QString expected;
    // A paragraph has 48 + 8 + 48 characters and a line break, 105 in all, so 10,000 of them give
    // 1,050,000.
    for (int i = 0; i < 10000; ++i) {
        text += filler + QStringLiteral(" needle ") + filler + QLatin1Char('\n');
        expected += filler + QStringLiteral(" pin ") + filler + QLatin1Char('\n');
    }
    QVERIFY(text.size() > 1000000);

    RecordingMessenger messages;
    TextControl control;
    // The editor is shown and the test waits for its window, so the replacements run on a visible
    // editor with a real size rather than on a bare document.
    control.resize(600, 400);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    Prepare(control, text, 0);
    JotterFindRun run(control);
    QVERIFY(run.ReplaceAll(S("needle"), S("pin")));
    QCOMPARE(run.ReplacementCount(), 10000);
    // One confirmation and one summary; no message may appear per instance.
    QCOMPARE(messages.shown.size(), 2);
    // The line break right after the number rules out a longer number that merely begins with
    // 10000.
    QVERIFY(messages.shown.last().text.startsWith(S("No of replacements:  10000\r\n")));
    // QVERIFY on the comparison names just the expression when it fails, without printing texts of
    // about a megabyte.
    QVERIFY(control.Text() == expected);
    // One undo takes it all back.
    control.document()->undo();
    // The undo history was not cleared beforehand here, so this also checks that undo stops at the
    // text Prepare set.
    QVERIFY(control.Text() == text);
}

void TstJotterFind::emptyTextsDoNothing_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");

    QTest::newRow("empty find text") << QString() << S("x");
    QTest::newRow("empty replace text") << S("a") << QString();
    QTest::newRow("both empty") << QString() << QString();
}

void TstJotterFind::emptyTextsDoNothing()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);

    RecordingMessenger messages;
    // With a Yes ready for any question, a command that wrongly went ahead would change the text
    // and be noticed.
    Script(messages, S("YYYY"));
    TextControl control;
    Prepare(control, S("abc abc"), 2, 1);
    JotterFindRun run(control);
    // An empty find text would stand between every two characters.
    QVERIFY(!run.ReplaceFromCaret(find, replace));
    // Replacing refuses an empty replacement too, so these commands cannot be used to delete
    // instances.
    QVERIFY(!run.ReplaceAll(find, replace));
    QCOMPARE(control.Text(), S("abc abc"));
    QVERIFY(!control.document()->isModified());
    QCOMPARE(run.ReplacementCount(), 0);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(control.SelStart(), 2);
    QCOMPARE(control.SelLength(), 1);
    // Find Next needs the find text alone.
    QCOMPARE(run.FindNext(find), !find.isEmpty());
    // The selection covers position 2, so the search for "a" starts at 3 and finds the one at 4.
    // With an empty find text the selection stays at 2.
    QCOMPARE(control.SelStart(), find.isEmpty() ? 2 : 4);
    // An empty find text makes FindNext return false silently, without the notice that a failed
    // search shows.
    QVERIFY(messages.shown.isEmpty());
    int start = 1;
    int end = 0;
    QCOMPARE(run.FindString(find, QString(), start, end), !find.isEmpty());
}

// In the editor's text the border between two cells reads like a line break, so "ab" and "cd" side
// by side contain "b\nc". A match there must be skipped, since replacing it would reach across two
// cells.
void TstJotterFind::instanceAcrossCellsIsPassedOver()
{
    // "x", a table of the cells "ab" and "cd", then "b" and "c" in two paragraphs.
    RecordingMessenger messages;
    TextControl control;
    control.SetText(S("x\nb\nc"));
    const int table = control.TableInsert(1, 2, 2);
    QVERIFY(table > 0);
    control.SetTableCellText(table, 1, 1, S("ab"));
    control.SetTableCellText(table, 1, 2, S("cd"));
    const QString text = control.Text();
    const QString find = S("b\nc");
    const int acrossCells = int(text.indexOf(find));
    const int paragraphs = int(text.lastIndexOf(find));
    // Makes sure the text really holds the find text twice, first across the cells and then in the
    // paragraphs. Without the first one the checks below would prove nothing.
    QVERIFY(acrossCells >= 0 && paragraphs > acrossCells);

    control.SetSelStart(0);
    JotterFindRun run(control);
    QVERIFY(run.FindNext(find));
    QCOMPARE(control.SelStart(), paragraphs);
    QCOMPARE(control.SelText(), find);

    messages.Answer(MessageButton::Yes);
    QVERIFY(run.ReplaceAll(find, S("-")));
    // The plain text has two matches, but only the one in the paragraphs counts, and both cells
    // keep their contents.
    QCOMPARE(run.ReplacementCount(), 1);
    QCOMPARE(control.TableCellText(table, 1, 1), S("ab"));
    QCOMPARE(control.TableCellText(table, 1, 2), S("cd"));
    // The paragraph instance ends the text, so everything before it plus the replacement is the
    // whole result.
    QCOMPARE(control.Text(), text.left(paragraphs) + S("-"));
    // The confirmation and the summary; the successful FindNext before them showed nothing.
    QCOMPARE(messages.shown.size(), 2);

    // With nothing but the instance across the cells ahead, Find Next finds
    // nothing and the selection stays where it was.
    messages.shown.clear();
    TextControl cellsOnly;
    cellsOnly.SetText(S("x"));
    const int only = cellsOnly.TableInsert(1, 2, 1);
    cellsOnly.SetTableCellText(only, 1, 1, S("ab"));
    cellsOnly.SetTableCellText(only, 1, 2, S("cd"));
    QVERIFY(cellsOnly.Text().contains(find));
    cellsOnly.SetSelStart(0);
    // Selects one character so that the check below can tell an untouched selection from one
    // collapsed to a caret.
    cellsOnly.SetSelLength(1);
    JotterFindRun cellsRun(cellsOnly);
    QVERIFY(!cellsRun.FindNext(find));
    QCOMPARE(cellsOnly.SelStart(), 0);
    QCOMPARE(cellsOnly.SelLength(), 1);
    QCOMPARE(Described(messages.shown), QStringList{NoFurther(find)});
}

// The outset is the selection start at the moment the run is created, here 5, and later searches
// do not move it. "two" stands at 4 and 12: from the selection at 5 to 7 the search reaches 12,
// and after GotoTop it finds 4.
void TstJotterFind::gotoTopAndOutset()
{
    RecordingMessenger messages;
    TextControl control;
    Prepare(control, S("one two one two"), 5, 2);
    JotterFindRun run(control);
    QCOMPARE(run.Outset(), 5);
    QVERIFY(run.FindNext(S("two")));
    QCOMPARE(control.SelStart(), 12);
    run.GotoTop();
    QCOMPARE(control.SelStart(), 0);
    QCOMPARE(control.SelLength(), 0);
    QVERIFY(run.FindNext(S("two")));
    QCOMPARE(control.SelStart(), 4);
    // The run remembers the position, while the length to select comes from the caller: 3 here,
    // though 2 characters were selected at first.
    run.GotoOutset(3);
    QCOMPARE(control.SelStart(), 5);
    QCOMPARE(control.SelLength(), 3);
    // An outset beyond a text grown shorter goes to its end.
    control.SetText(S("one"));
    run.GotoOutset(3);
    QCOMPARE(control.SelStart(), 3);
    // The outset 5 lies beyond the 3 characters of "one", so the caret goes to 3, where nothing is
    // left to select.
    QCOMPARE(control.SelLength(), 0);
}

// A selection is taken with 1 to 47 characters and no paragraph break. The rows stand on both
// sides of the upper limit; a tab does no harm.
void TstJotterFind::selectionAsFindText_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("taken");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("one character") << S("a") << true;
    QTest::newRow("47 characters") << QString(47, QLatin1Char('x')) << true;
    QTest::newRow("48 characters") << QString(48, QLatin1Char('x')) << false;
    QTest::newRow("across paragraphs") << S("ab\ncd") << false;
    QTest::newRow("with a tab") << S("ab\tcd") << true;
}

void TstJotterFind::selectionAsFindText()
{
    QFETCH(QString, selection);
    QFETCH(bool, taken);
    QCOMPARE(JotterFind::TakesSelection(selection), taken);
}

// Each line break becomes one blank, with CR LF counted as one break. Nothing is trimmed or
// merged: an empty line gives two blanks and a final break leaves a trailing one.
void TstJotterFind::oneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    QTest::newRow("CR LF is one blank") << S("a\r\nb") << S("a b");
    QTest::newRow("CR and LF alone") << S("a\rb\nc\n") << S("a b c ");
    QTest::newRow("an empty line between") << S("a\r\n\r\nb") << S("a  b");
    QTest::newRow("a line stays as it is") << S("a\tb \"c\"") << S("a\tb \"c\"");
}

void TstJotterFind::oneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(JotterFind::OneLine(text), line);
}

// Each row gives the history and last texts before, the two boxes, and then the history and last
// texts expected afterwards. New texts are inserted in sorted order while the list has fewer than
// 64 entries.
void TstJotterFind::history_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("lastFind");
    QTest::addColumn<QString>("lastReplace");
    QTest::addColumn<QString>("findBox");
    QTest::addColumn<QString>("replaceBox");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("replaceText");

    QTest::newRow("both texts in their sorted places")
        << Texts({"apple", "melon"}) << S("old") << S("older") << S("kiwi") << S("zebra")
        << Texts({"apple", "kiwi", "melon", "zebra"}) << S("kiwi") << S("zebra");
    QTest::newRow("letter case ignored in the order")
        << Texts({"Banana", "cherry"}) << QString() << QString() << S("apple") << S("Apricot")
        << Texts({"apple", "Apricot", "Banana", "cherry"}) << S("apple") << S("Apricot");
    QTest::newRow("an equal entry is not added again")
        << Texts({"kiwi"}) << QString() << QString() << S("kiwi") << S("kiwi") << Texts({"kiwi"})
        << S("kiwi") << S("kiwi");
    // The order ignores case but the check for duplicates does not, so "KIWI" is added beside
    // "kiwi".
    QTest::newRow("another case is another text")
        << Texts({"kiwi"}) << QString() << QString() << S("KIWI") << QString()
        << Texts({"KIWI", "kiwi"}) << S("KIWI") << QString();
    // An empty box falls back on the last text, and that text then enters the history like a typed
    // one.
    QTest::newRow("empty boxes keep the last texts")
        << QStringList() << S("old") << S("new") << QString() << QString() << Texts({"new", "old"})
        << S("old") << S("new");
    QTest::newRow("nothing to keep") << QStringList() << QString() << QString() << QString()
                                     << QString() << QStringList() << QString() << QString();
    // The find text is added first and becomes the 64th entry, which leaves no room for the
    // replace text. The last texts are still updated with both.
    QTest::newRow("63 entries take the find text only")
        << Numbered(63, "e") << QString() << QString() << S("zz") << S("yy")
        << (Numbered(63, "e") << S("zz")) << S("zz") << S("yy");
    QTest::newRow("the 65th text is not added")
        << Numbered(64, "e") << QString() << QString() << S("zz") << S("yy") << Numbered(64, "e")
        << S("zz") << S("yy");
    // The limit stops additions but removes nothing, so all 70 entries remain.
    QTest::newRow("a longer history is never trimmed")
        << Numbered(70, "e") << QString() << QString() << S("zz") << QString() << Numbered(70, "e")
        << S("zz") << QString();
}

void TstJotterFind::history()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, lastFind);
    QFETCH(QString, lastReplace);
    QFETCH(QString, findBox);
    QFETCH(QString, replaceBox);
    QFETCH(QStringList, stored);
    QFETCH(QString, findText);
    QFETCH(QString, replaceText);

    App().settings.JotterFindText = lastFind;
    App().settings.JotterReplaceText = lastReplace;
    // The stale entry must be gone afterwards, which shows that the stored history is replaced by
    // the list passed in and not merged with it.
    App().jotter.JotterFindHistory = {S("stale")};
    // Sorted first, because the new texts are placed among entries already in order.
    // StoreFindTexts then changes this same list, and the result must match the stored history.
    QStringList shown = JotterFind::SortedHistory(entries);
    JotterFind::StoreFindTexts(findBox, replaceBox, shown);
    QCOMPARE(shown, stored);
    QCOMPARE(App().jotter.JotterFindHistory, stored);
    QCOMPARE(App().settings.JotterFindText, findText);
    QCOMPARE(App().settings.JotterReplaceText, replaceText);
}

// Centring halves the free space: 100 + (1600 - 500) / 2 = 650 and 40 + (900 - 400) / 2 = 290. The
// right-hand places start at 100 + 1600 - 500 = 1200.
void TstJotterFind::windowPlaces_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QPoint>("topLeft");

    // A screen area of 1600 x 900 at (100, 40), a dialog of 500 x 400; the
    // bottom places keep 320 twips (21 pixels) free.
    QTest::newRow("0 centred") << 0 << QPoint(650, 290);
    QTest::newRow("1 top right") << 1 << QPoint(1200, 40);
    QTest::newRow("2 bottom right") << 2 << QPoint(1200, 519);
    // The bottom edge of the area is 40 + 900 = 940; taking off the dialog's 400 and the 21 kept
    // free gives 519.
    QTest::newRow("3 bottom left") << 3 << QPoint(100, 519);
    QTest::newRow("4 top left") << 4 << QPoint(100, 40);
    QTest::newRow("out of range is centred") << 9 << QPoint(650, 290);
}

void TstJotterFind::windowPlaces()
{
    QFETCH(int, place);
    QFETCH(QPoint, topLeft);
    // The screen area and the dialog size are passed in, so the result does not depend on the
    // screen the test runs on.
    QCOMPARE(JotterFind::WindowTopLeft(place, QRect(100, 40, 1600, 900), QSize(500, 400)), topLeft);
}

// The five places 0 to 4 follow one another in a circle. A value outside them leads to 0, the
// centred place, so a bad setting is put right by one step.
void TstJotterFind::repositionGoesRound_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("next");

    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 2;
    QTest::newRow("2") << 2 << 3;
    QTest::newRow("3") << 3 << 4;
    QTest::newRow("4 back to 0") << 4 << 0;
    QTest::newRow("out of range") << 7 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TstJotterFind::repositionGoesRound()
{
    QFETCH(int, place);
    QFETCH(int, next);
    // The conversion to int gives QCOMPARE two values of the same type, which it needs.
    QCOMPARE(int(JotterFind::NextWindowPlace(qint16(place))), next);
}

// Supplies main(). The moc output is included below it because a class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_MAIN(TstJotterFind)
#include "tst_jotterfind.moc"
