/*
 * Drives the import and the conversion window as a user would and checks their captions, messages,
 * resulting tables and output. Message boxes and file dialogs are replaced by a recorder and a
 * script held by the test class, so answers must be queued before the click that needs them. The
 * windows share the jotter state behind App(): the conversion window takes its target, delimiter
 * and path from there when constructed and stores them again on Proceed. For that reason a case
 * sets the state first and builds the window afterwards. SmallTable() supplies the common starting
 * point, a filled table with the caret inside it.
 */
#include "appstate.h"
#include "colourcode.h"
#include "frmdelimdb.h"
#include "frmimportdelimdb.h"
#include "recordingmessenger.h"
#include "scriptedfiledialogs.h"
#include "textcontrol.h"
#include "texttablecolours.h"
#include "texttables.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <csignal>
#include <sys/resource.h>

/*
 * The windows "Import data from delimited text to table" and "Convert table
 * to delimited text": what they show, the question and help texts word for
 * word, filling a table from the text as edited, and writing a table to the
 * clipboard or, safely, to a file.
 */

namespace {

template <typename T> T *Child(const QWidget &window, const char *name)
{
    // findChild() searches the whole tree below the window, so controls inside a group box are
    // found too. The warning names the missing child, because callers use the pointer at once.
    T *child = window.findChild<T *>(QLatin1String(name));
    if (!child)
        qWarning("no %s", name);
    return child;
}

QPushButton *Button(const QWidget &window, const char *name)
{
    return Child<QPushButton>(window, name);
}

void Shoot(QWidget &window, const QString &name)
{
    // Pictures are saved only when the variable names a folder. A failing QVERIFY leaves just this
    // helper: the case is marked as failed, but its remaining lines still run.
    const QString shots = qEnvironmentVariable("LATTICA_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(window.grab().save(QDir(shots).filePath(name)));
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, which is a valid
    // result of converting without a table.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A table of 2 x 3 holding a, b, c / d, "", f after some text; the caret in it.
int SmallTable(TextControl &control)
{
    // The text has 11 characters, so position 11 puts the caret at its end and the table comes
    // after it.
    control.SetText(QStringLiteral("text before"));
    control.SetSelStart(11);
    const int id = control.TableInsert(2, 3);
    const QStringList texts{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                            QStringLiteral("d"), QString(), QStringLiteral("f")};
    // Rows and columns count from 1. For i = 4 this gives row 4 / 3 + 1 = 2 and column 4 % 3 + 1 =
    // 2, the cell that stays empty.
    for (int i = 0; i < texts.size(); ++i)
        control.SetTableCellText(id, i / 3 + 1, i % 3 + 1, texts.at(i));
    control.SetSelStart(control.TableCellStart(id, 1, 2));
    // Filling the table has changed the document. Clearing the flag lets a case tell whether the
    // window under test changes it.
    control.document()->setModified(false);
    // The table id in the state has to agree with the caret. Cases that move the caret out of the
    // table store the id again.
    App().jotter.TextTableId = qint16(id);
    return id;
}

const QString Quoted = QStringLiteral("\"Name\",\"Town\"\r\n\"Ann\",\"Oslo\"\r\n\"Bob\",\"Rome\"\r\n");

} // namespace

class TstDelimitedDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importOpens();
    void importHelp();
    void importAsksAboutTheTextAsEdited_data();
    void importAsksAboutTheTextAsEdited();
    void importOfNothingAsksNothing();
    void importAlternateLines();
    void importRefusedInsideATable();
    void importTooManyColumns();
    void importEnterGivesHelp();

    void convertOpens();
    void convertToTheClipboard_data();
    void convertToTheClipboard();
    void convertToAFile_data();
    void convertToAFile();
    void convertSaveCancelled();
    void convertWriteFails();
    void convertFullDiskKeepsTheOldFile();
    void convertEnterCancels();

private:
    RecordingMessenger *m_messages = nullptr;
    ScriptedFileDialogs *m_files = nullptr;
};

void TstDelimitedDialogs::init()
{
    // The reset comes first, since the setting below is made in the fresh state and would be lost
    // if the order were reversed.
    ResetApp();
    m_messages = new RecordingMessenger;
    // The new script holds no answers, and a file dialog that finds none counts as cancelled. A
    // case that wants a file chosen has to append one.
    m_files = new ScriptedFileDialogs;
    App().settings.UseCommonFileDialog = 1; // these cases script the common dialog
}

void TstDelimitedDialogs::cleanup()
{
    delete m_files;
    m_files = nullptr;
    delete m_messages;
    m_messages = nullptr;
}

void TstDelimitedDialogs::importOpens()
{
    TextControl control;
    frmImportDelimDb dialog(control, Quoted);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmImportDelimDb"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Import data from delimited text to table"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(dialog.font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(dialog.font().pointSizeF(), 9.75);
    auto *text = Child<QPlainTextEdit>(dialog, "txtDelimitedFile");
    QCOMPARE(text->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(text->font().pointSizeF(), 9.75);
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->document()->blockCount(), 4); // three lines and the empty one after the last end
    QCOMPARE(text->document()->findBlockByNumber(1).text(), QStringLiteral("\"Ann\",\"Oslo\""));
    auto *delimiter = Child<QLineEdit>(dialog, "txtDelimiterCharacter");
    // The preset delimiter comes from the text, which begins with a quotation mark.
    QCOMPARE(delimiter->text(), QStringLiteral("\""));
    QCOMPARE(delimiter->font().family(), QStringLiteral("Courier"));
    QCOMPARE(Child<QLabel>(dialog, "Label1")->text(), QStringLiteral("Delimiter"));
    auto *grey = Child<QCheckBox>(dialog, "chkGreyLines");
    QCOMPARE(grey->text(), QStringLiteral("Alternate lines with different colour background"));
    QVERIFY(!grey->isChecked());
    QCOMPARE(Button(dialog, "cmdProceed")->text(), QStringLiteral("&Proceed"));
    QCOMPARE(Button(dialog, "cmdHelp")->text(), QStringLiteral("&Help"));
    // Being the default button, Help is also what the Enter key triggers, as
    // importEnterGivesHelp() checks.
    QVERIFY(Button(dialog, "cmdHelp")->isDefault());
    QCOMPARE(Button(dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Shoot(dialog, QStringLiteral("frmImportDelimDb.png"));

    // A text that starts with a line end presets no delimiter.
    frmImportDelimDb blank(control, QStringLiteral("\r\n\"a\"\r\n"));
    QCOMPARE(Child<QLineEdit>(blank, "txtDelimiterCharacter")->text(), QString());
}

void TstDelimitedDialogs::importHelp()
{
    TextControl control;
    frmImportDelimDb dialog(control, Quoted);
    // click() works on a window that has not been shown, so no wait for exposure is needed here.
    Button(dialog, "cmdHelp")->click();
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.at(0).icon, MessageIcon::Information);
    QCOMPARE(m_messages->shown.at(0).text,
             QStringLiteral("Bear in mind when importing that the data from a file must fit well into\r\n"
                            "the cell of the table. If not, the cells remain blank. Choose a smaller font\r\n"
                            "in the text editor to ensure that no word is too long for a cell. Remember\r\n"
                            "that the more columns in a table, the less space there is per cell.\r\n"));
}

void TstDelimitedDialogs::importAsksAboutTheTextAsEdited_data()
{
    // The answer travels as an int and is turned back into a MessageButton where it is queued.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("imported");
    QTest::newRow("No") << int(MessageButton::No) << false;
    QTest::newRow("closed box") << int(MessageButton::None) << false;
    QTest::newRow("Yes") << int(MessageButton::Yes) << true;
}

void TstDelimitedDialogs::importAsksAboutTheTextAsEdited()
{
    QFETCH(int, answer);
    QFETCH(bool, imported);
    TextControl control;
    control.SetText(QStringLiteral("before"));
    // Position 6 is the end of "before". The caret is thus outside any table, which the import
    // requires.
    control.SetSelStart(6);
    control.document()->setModified(false);
    frmImportDelimDb dialog(control, Quoted);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The user adds a line with a third field and a number, without a line end.
    auto *text = Child<QPlainTextEdit>(dialog, "txtDelimitedFile");
    // The text ends with a line end, so its end is an empty fourth line. What is typed there makes
    // 4 lines, although the window was opened with 3.
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral("\"Cy\",\"Nice\",42"));
    m_messages->Answer(MessageButton(answer));
    Button(dialog, "cmdProceed")->click();
    QCOMPARE(m_messages->shown.size(), 1);
    const MessageRequest &asked = m_messages->shown.at(0);
    QCOMPARE(asked.icon, MessageIcon::Question);
    QCOMPARE(asked.text, QStringLiteral("The input text contains 4 lines with 2 columns.\r\n\r\n"
                                        "Are you sure you wish to import it into a text table ?\r\n"));
    QCOMPARE(asked.buttons, MessageButton::Yes | MessageButton::No);
    QCOMPARE(asked.defaultButton, MessageButton::No);
    // Only Yes closes the window and changes the document. No and a closed box leave the window
    // open and the text as it was.
    QCOMPARE(dialog.isVisible(), !imported);
    QCOMPARE(control.document()->isModified(), imported);
    if (!imported) {
        QCOMPARE(control.Text(), QStringLiteral("before"));
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The control was new, so its first table has the id 1.
    QCOMPARE(control.TableRows(1), 4);
    QCOMPARE(control.TableColumns(1), 2);
    QCOMPARE(control.TableCellText(1, 1, 1), QStringLiteral("Name"));
    QCOMPARE(control.TableCellText(1, 3, 2), QStringLiteral("Rome"));
    // The typed line has three fields but the table two columns. Field three lands in the last
    // column, where 42 is found in place of "Nice".
    QCOMPARE(control.TableCellText(1, 4, 2), QStringLiteral("42")); // more fields than columns
    QVERIFY(m_messages->shown.size() == 1);
}

void TstDelimitedDialogs::importOfNothingAsksNothing()
{
    TextControl control;
    frmImportDelimDb dialog(control, QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(Child<QLineEdit>(dialog, "txtDelimiterCharacter")->text(), QString());
    // No answer is queued because no question is expected: without text the click shows no
    // message, leaves the window open and inserts nothing.
    Button(dialog, "cmdProceed")->click();
    QVERIFY(m_messages->shown.isEmpty());
    QVERIFY(dialog.isVisible());
    QVERIFY(!control.document()->isModified());
}

void TstDelimitedDialogs::importAlternateLines()
{
    TextControl control;
    // Read before the import, so that the rows without grey can be compared with the control's own
    // background.
    const int page = ColourCode::Of(control.BackColor());
    frmImportDelimDb dialog(control, Quoted);
    auto *grey = Child<QCheckBox>(dialog, "chkGreyLines");
    QTest::mouseClick(grey, Qt::LeftButton);
    QVERIFY(grey->isChecked());
    QTest::mouseClick(grey, Qt::LeftButton); // an ordinary check box
    QVERIFY(!grey->isChecked());
    // The third click leaves the box checked after on and off, so the import below does colour the
    // lines.
    QTest::mouseClick(grey, Qt::LeftButton);
    m_messages->Answer(MessageButton::Yes);
    dialog.Proceed();
    // Colouring starts with the second row: rows 1 and 3 keep the page colour and row 2 is light
    // grey.
    QCOMPARE(control.TableCellAttribute(1, 1, 2, TextTables::Background), page);
    QCOMPARE(control.TableCellAttribute(1, 2, 2, TextTables::Background), TextTableColours::LightGrey);
    QCOMPARE(control.TableCellAttribute(1, 3, 1, TextTables::Background), page);
}

void TstDelimitedDialogs::importRefusedInsideATable()
{
    TextControl control;
    // This leaves the caret in row 1, column 2 of a table, the very condition that makes the
    // import refuse.
    SmallTable(control);
    const QString before = control.Text();
    frmImportDelimDb dialog(control, Quoted);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The caret is checked only after the question, so Yes is needed to reach the refusal. That
    // makes two messages, the question at 0 and the warning at 1.
    m_messages->Answer(MessageButton::Yes);
    Button(dialog, "cmdProceed")->click();
    QCOMPARE(m_messages->shown.size(), 2);
    QCOMPARE(m_messages->shown.at(1).icon, MessageIcon::Warning);
    QCOMPARE(m_messages->shown.at(1).text,
             QStringLiteral("The text cursor is currently inside a table.\r\nMove it outside and try again."));
    // This refusal closes the window, whereas one for too many columns leaves it open.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(control.Text(), before);
    QVERIFY(!control.document()->isModified());
}

void TstDelimitedDialogs::importTooManyColumns()
{
    TextControl control;
    QStringList fields;
    // 70 fields are 6 more than the 64 columns a table may have. With a single line, neither the
    // row nor the cell limit can be the cause of the refusal.
    for (int i = 1; i <= 70; ++i)
        fields.append(QStringLiteral("\"%1\"").arg(i));
    frmImportDelimDb dialog(control, fields.join(u',') + QStringLiteral("\r\n"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    m_messages->Answer(MessageButton::Yes);
    Button(dialog, "cmdProceed")->click();
    QCOMPARE(m_messages->shown.size(), 2);
    // The blank before the 1 is part of the search, so that a count such as 11 lines would not
    // match.
    QVERIFY(m_messages->shown.at(0).text.contains(QStringLiteral(" 1 lines with 70 columns.")));
    QCOMPARE(m_messages->shown.at(1).text,
             QStringLiteral("A text table has 1 to 100000 rows and 1 to 64 columns, and at most 1000000 cells."));
    // The window stays open with its text and the document is untouched, so nothing of the table
    // was inserted before the limit was noticed.
    QVERIFY(dialog.isVisible());
    QVERIFY(!control.document()->isModified());
}

void TstDelimitedDialogs::importEnterGivesHelp()
{
    TextControl control;
    frmImportDelimDb dialog(control, Quoted);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    auto *delimiter = Child<QLineEdit>(dialog, "txtDelimiterCharacter");
    delimiter->setFocus();
    // A line edit passes Return on to its dialog, which then clicks the default button. That works
    // only for a visible button, so the dialog is shown first.
    QTest::keyClick(delimiter, Qt::Key_Return);
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.at(0).icon, MessageIcon::Information);
    QVERIFY(dialog.isVisible());
}

void TstDelimitedDialogs::convertOpens()
{
    TextControl control;
    {
        frmDelimDb dialog(control);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmDelimDb"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Convert table to delimited text"));
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(Child<QGroupBox>(dialog, "Frame1")->title(), QStringLiteral("Target for output"));
        QCOMPARE(Child<QRadioButton>(dialog, "optToText")->text(), QStringLiteral("&Send output to Windows clipboard"));
        QCOMPARE(Child<QRadioButton>(dialog, "optToFile")->text(), QStringLiteral("&Write output to file on disk"));
        // With the state just reset, the clipboard is the target, the bar the delimiter and
        // Del_Tbl.dtx the file name.
        QVERIFY(Child<QRadioButton>(dialog, "optToText")->isChecked());
        QCOMPARE(Child<QLabel>(dialog, "Label1")->text(), QStringLiteral("Delimiter"));
        QCOMPARE(Child<QLabel>(dialog, "Label2")->text(), QStringLiteral("Output delimited text file"));
        QCOMPARE(Child<QLineEdit>(dialog, "txtDelimiterCharacter")->text(), QStringLiteral("|"));
        QCOMPARE(Child<QLineEdit>(dialog, "txtDelimitedFile")->text(), QStringLiteral("Del_Tbl.dtx"));
        QCOMPARE(Button(dialog, "cmdProceed")->text(), QStringLiteral("&Proceed"));
        QCOMPARE(Button(dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));
        QVERIFY(Button(dialog, "cmdCancel")->isDefault());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Shoot(dialog, QStringLiteral("frmDelimDb.png"));
    }
    // The first window is gone by now. The new values are set before the second is built, which
    // shows that a window takes all three from the state when it opens.
    JotterState &jotter = App().jotter;
    jotter.DelimitedToFile = 1;
    jotter.DelimiterText = QStringLiteral("'");
    jotter.DelimitedFilePath = QStringLiteral("/tmp/out.dtx");
    frmDelimDb dialog(control);
    QVERIFY(Child<QRadioButton>(dialog, "optToFile")->isChecked());
    QCOMPARE(Child<QLineEdit>(dialog, "txtDelimiterCharacter")->text(), QStringLiteral("'"));
    QCOMPARE(Child<QLineEdit>(dialog, "txtDelimitedFile")->text(), QStringLiteral("/tmp/out.dtx"));
}

void TstDelimitedDialogs::convertToTheClipboard_data()
{
    QTest::addColumn<bool>("inTable");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("clipboard");
    // The empty cell in row 2, column 2 still gets its delimiters, giving ||. With an empty
    // delimiter just the two commas around it remain, as in d,,f.
    QTest::newRow("bars") << true << QStringLiteral("|") << QStringLiteral("|a|,|b|,|c|\r\n|d|,||,|f|\r\n");
    QTest::newRow("empty delimiter") << true << QString() << QStringLiteral("a,b,c\r\nd,,f\r\n");
    QTest::newRow("no table: emptied") << false << QStringLiteral("|") << QString();
}

void TstDelimitedDialogs::convertToTheClipboard()
{
    QFETCH(bool, inTable);
    QFETCH(QString, delimiter);
    QFETCH(QString, clipboard);
    // Puts something in the clipboard first, so that the row without a table proves it was emptied
    // and not merely left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("old content"));
    TextControl control;
    SmallTable(control);
    // Position 0 lies in the text before the table. The stored id is brought in line with it, or
    // it would still name the table.
    if (!inTable) {
        control.SetSelStart(0);
        App().jotter.TextTableId = qint16(control.TableAtInputPos());
    }
    frmDelimDb dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Set in the window and not in the state, so the later check of DelimiterText shows that
    // Proceed stores what was typed.
    Child<QLineEdit>(dialog, "txtDelimiterCharacter")->setText(delimiter);
    Button(dialog, "cmdProceed")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.at(0).icon, MessageIcon::Information);
    QCOMPARE(m_messages->shown.at(0).text,
             QStringLiteral("You can retrieve this record by pressing Ctrl-V or using the \"Paste\" option."));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(App().jotter.DelimiterText, delimiter);
    QCOMPARE(App().jotter.DelimitedToFile, qint16(0));
    QVERIFY(m_files->requests.isEmpty());
}

void TstDelimitedDialogs::convertToAFile_data()
{
    QTest::addColumn<bool>("inTable");
    QTest::addColumn<QByteArray>("content");
    // Blanks inside a cell are kept between the delimiters: " a " becomes "; a ;" and a cell of
    // one blank becomes "; ;".
    QTest::newRow("the table") << true << QByteArray("; a ;,; b ;,; c ;\r\n; d ;,; ;,; f ;\r\n");
    QTest::newRow("no table: an empty file") << false << QByteArray();
}

void TstDelimitedDialogs::convertToAFile()
{
    QFETCH(bool, inTable);
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("table.dtx"));
    // A file already exists at the target, so the write has to replace it. In the row without a
    // table nothing of the old content may remain.
    QVERIFY(WriteAll(path, "an older, longer content that goes\r\n"));
    TextControl control;
    const int id = SmallTable(control);
    for (int c = 1; c <= 3; ++c) // cells with blanks around their text keep them
        control.SetTableCellText(id, 1, c, QLatin1Char(' ') + control.TableCellText(id, 1, c) + QLatin1Char(' '));
    // Row 2 has an empty cell in column 2. Padding it like the others would give two blanks, so it
    // gets exactly one.
    for (int c = 1; c <= 3; ++c)
        if (!control.TableCellText(id, 2, c).isEmpty())
            control.SetTableCellText(id, 2, c, QLatin1Char(' ') + control.TableCellText(id, 2, c) + QLatin1Char(' '));
        else
            control.SetTableCellText(id, 2, c, QStringLiteral(" "));
    if (!inTable) {
        control.SetSelStart(0);
        App().jotter.TextTableId = qint16(control.TableAtInputPos());
    }
    frmDelimDb dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(Child<QRadioButton>(dialog, "optToFile"), Qt::LeftButton);
    Child<QLineEdit>(dialog, "txtDelimiterCharacter")->setText(QStringLiteral(";"));
    // The typed name is only what the file dialog proposes. The path in the queued answer decides
    // where the file goes, and it is that path which ends up in DelimitedFilePath.
    Child<QLineEdit>(dialog, "txtDelimitedFile")->setText(QStringLiteral("typed.dtx"));
    m_files->answers.append({true, {path}});
    Button(dialog, "cmdProceed")->click();
    QCOMPARE(m_files->requests.size(), 1);
    const FileDialogRequest &request = m_files->requests.at(0);
    QCOMPARE(request.title, QStringLiteral("Save table as delimited text file"));
    QCOMPARE(request.nameFilters,
             (QStringList{QStringLiteral("Delimited text files (*.dtx)"), QStringLiteral("All files (*)")}));
    QCOMPARE(request.fileName, QStringLiteral("typed.dtx"));
    QVERIFY(request.save);
    QCOMPARE(ReadAll(path), content);
    QVERIFY(!dialog.isVisible());
    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(App().jotter.DelimitedToFile, qint16(1));
    QCOMPARE(App().jotter.DelimitedFilePath, path);
    // The target is the only file in the folder afterwards, so saving leaves no helper file beside
    // it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("table.dtx")});
}

void TstDelimitedDialogs::convertSaveCancelled()
{
    TextControl control;
    SmallTable(control);
    // Set before the window is built, which then opens with the file option chosen and needs no
    // click on it.
    App().jotter.DelimitedToFile = 1;
    frmDelimDb dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Child<QLineEdit>(dialog, "txtDelimiterCharacter")->setText(QStringLiteral(" # "));
    Button(dialog, "cmdProceed")->click(); // the script cancels
    QCOMPARE(m_files->requests.size(), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(m_messages->shown.isEmpty());
    // The delimiter is stored although the saving was cancelled, while the path keeps its preset
    // because no file was chosen.
    QCOMPARE(App().jotter.DelimiterText, QStringLiteral(" # ")); // as typed, blanks and all
    QCOMPARE(App().jotter.DelimitedFilePath, QStringLiteral("Del_Tbl.dtx"));
}

void TstDelimitedDialogs::convertWriteFails()
{
    QTemporaryDir folder;
    const QString plainFile = folder.filePath(QStringLiteral("plain"));
    QVERIFY(WriteAll(plainFile, "a file, no folder"));
    // The path treats a plain file as a folder, so opening it fails for every user. Removing write
    // permission would not stop an administrator.
    const QString path = plainFile + QStringLiteral("/table.dtx"); // no file can live there
    TextControl control;
    SmallTable(control);
    App().jotter.DelimitedToFile = 1;
    frmDelimDb dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    m_files->answers.append({true, {path}});
    Button(dialog, "cmdProceed")->click();
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->shown.at(0).text.startsWith(QStringLiteral("Cannot save this file :\r\n\r\n") + path));
    // The window stays open after a failed save and the plain file keeps its content.
    QVERIFY(dialog.isVisible());
    QCOMPARE(ReadAll(plainFile), QByteArray("a file, no folder"));
}

void TstDelimitedDialogs::convertFullDiskKeepsTheOldFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("table.dtx"));
    const QByteArray old = "old lines\r\n";
    QVERIFY(WriteAll(path, old));
    TextControl control;
    const int id = SmallTable(control);
    // 4096 characters in one cell exceed the limit of 1024 bytes set below, so the write has to
    // fail partway.
    control.SetTableCellText(id, 1, 1, QString(4096, u'x')); // more than the disk takes
    App().jotter.DelimitedToFile = 1;
    frmDelimDb dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    m_files->answers.append({true, {path}});

    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // turns into an ordinary write error that the window can report. It must be ignored before the
    // limit is lowered.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    Button(dialog, "cmdProceed")->click();
    // The limit applies to the whole process, so it is lifted before anything is compared, and the
    // signal handler comes back only after that.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->shown.at(0).text.startsWith(QStringLiteral("Cannot save this file :")));
    QVERIFY(dialog.isVisible());
    // The old content survives complete, so the target is not overwritten until the new text has
    // been written in full. The folder listing shows that the failed attempt leaves no partial
    // file behind.
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("table.dtx")});
}

void TstDelimitedDialogs::convertEnterCancels()
{
    // A known text in the clipboard shows afterwards that Enter did not start the conversion,
    // whose preset target is the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    TextControl control;
    SmallTable(control);
    frmDelimDb dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    auto *delimiter = Child<QLineEdit>(dialog, "txtDelimiterCharacter");
    delimiter->setFocus();
    // Return reaches the dialog through the line edit and clicks Cancel, the default button here,
    // so the result is Rejected and no message appears.
    QTest::keyClick(delimiter, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QVERIFY(m_messages->shown.isEmpty());
}

// The macro supplies main() with the application object the windows need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstDelimitedDialogs)
#include "tst_delimiteddialogs.moc"
