#include "appstate.h"
#include "csvpreviewmodel.h"
#include "filebytes.h"
#include "frmcsvimport.h"
#include "frmmdiparent.h"
#include "frmsavingoptions.h"
#include "frmtblchild.h"
#include "nextmodal.h"
#include "recordingmessenger.h"
#include "scriptedfiledialogs.h"
#include "tablecommands.h"
#include "tablegrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

namespace {

/** Text as a spreadsheet writes it for Windows-1252 (every character here is in Latin-1). */
QByteArray Cp1252(const QString &text)
{
    // Windows-1252 and Latin-1 agree from 0xA0 up, where ß, é, è, ö and ü lie. A character such as
    // € has no Latin-1 byte and would be lost here, so an expected € has to be spelled out as its
    // byte.
    return text.toLatin1();
}

// U+FEFF in UTF-8. Tests put it in front of the bytes to make a marked file, or expect it there
// after a save.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

/** The semicolon file a spreadsheet exports: Windows-1252, CR LF, a quoted line break and a quoted
 * separator. */
QByteArray SpreadsheetExport()
{
    // Three records over four physical lines: the break inside the quotes belongs to José's third
    // cell. Ann's third cell reads a;b "c", because a doubled quote inside a quoted field stands
    // for one quote.
    return Cp1252(QStringLiteral("Name;Straße;Notiz\r\n"
                                 "José;Köln;\"zwei\r\nZeilen\"\r\n"
                                 "Ann;Zürich;\"a;b \"\"c\"\"\"\r\n"));
}

// The caption texts from left to right; the length of the list also tells how many columns the
// preview has.
QStringList Captions(const CsvPreviewModel &model)
{
    QStringList captions;
    for (int col = 0; col < model.columnCount(); ++col)
        captions.append(model.headerData(col, Qt::Horizontal).toString());
    return captions;
}

// Reads the tool tip role, which the tests expect to hold the whole cell text, line breaks
// included. An empty text and an invalid QVariant both come out as an empty string, so the missing
// end of a short row compares equal to QString().
QStringList PreviewRow(const CsvPreviewModel &model, int row)
{
    QStringList cells;
    for (int col = 0; col < model.columnCount(); ++col)
        cells.append(model.data(model.index(row, col), Qt::ToolTipRole).toString());
    return cells;
}

/** Which separator button the dialog has checked, by its object name. */
QString CheckedSeparator(const QDialog &dialog)
{
    // All five buttons have to exist, since each result of findChild is used without a check. With
    // none of them checked the answer is an empty string, which matches no expected name.
    for (const char *name : {"optComma", "optSemicolon", "optTab", "optBar", "optOther"}) {
        if (dialog.findChild<QRadioButton *>(QLatin1String(name))->isChecked())
            return QLatin1String(name);
    }
    return QString();
}

} // namespace

// Qt Test calls init() before and cleanup() after each test, and again for each data row, so no
// window, message or scripted answer carries over from one row to the next.
class TestCsvWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // A slot with the name of a test plus _data fills that test's table; the test then runs once
    // per row and takes its values with QFETCH.
    void importDialogShowsTheDetectedForm_data();
    void importDialogShowsTheDetectedForm();
    void previewFollowsTheChoices_data();
    void previewFollowsTheChoices();
    void importDialogAnswers_data();
    void importDialogAnswers();
    void spreadsheetExportOpensAndSavesBackUnchanged();
    void windows1252SaveSwitchesToUtf8WithANotice_data();
    void windows1252SaveSwitchesToUtf8WithANotice();
    void wideFileSaveRunsSaveAs();
    void badFilesAreReported_data();
    void badFilesAreReported();
    void fifoIsRefusedWithoutWaiting();
    void saveAsFormsWriteTheirBytes_data();
    void saveAsFormsWriteTheirBytes();
    void csvSaveAsProposesItsOwnForm();
    void savingOptionsListTheCsvFormsBelow();
    void savingOptionsOpenOnTheTablesForm_data();
    void savingOptionsOpenOnTheTablesForm();
    void proposedNamesForCsv_data();
    void proposedNamesForCsv();
    void tableAndDelimitedFilesOpenAsBefore_data();
    void tableAndDelimitedFilesOpenAsBefore();

private:
    QString Write(const QString &name, const QByteArray &bytes);
    /** Opens @p path, answering the import dialog with @p answer; the name of the modal shown
     * (empty: none). */
    QString Open(const QString &path, const std::function<void(QDialog *)> &answer);
    // Slot number of the table in the active window, kept in the window's tag. There has to be an
    // active table window; the pointer is used unchecked.
    TableIndex ActiveIndex() const { return m_main->ActiveTableWindow()->Tag().toInt(); }

    // Lives as long as the test object, so files of earlier cases are still there. A case that
    // reads a fixed name writes it first.
    QTemporaryDir m_dir;
    frmMDIParent *m_main = nullptr;
    RecordingMessenger *m_messages = nullptr;
    ScriptedFileDialogs *m_dialogs = nullptr;
};

// The messenger and the dialogs are made before the main window and deleted after it, so they are
// there for whatever the window does while it starts and closes.
void TestCsvWindows::init()
{
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    App().tables.SizeTableStore(1);
    m_messages = new RecordingMessenger;
    m_dialogs = new ScriptedFileDialogs;
    App().settings.UseCommonFileDialog = 1; // these cases script the common dialog
    m_main = new frmMDIParent;
    m_main->show();
    // When this fails Qt Test skips the test function itself, so no case sends keys to a window
    // that is not up.
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestCsvWindows::cleanup()
{
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    delete m_main;
    delete m_dialogs;
    delete m_messages;
}

QString TestCsvWindows::Write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    // A failed write only warns, as QVERIFY cannot be used in a function that returns a value. The
    // path is returned all the same, and the case fails later at its own checks.
    if (!WriteBytes(path, bytes))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// OpenTables blocks while a modal window is up, so the answer has to come from inside that
// window's event loop. A timer started beforehand looks for the window there. Only the first modal
// window is answered, and its object name is returned.
QString TestCsvWindows::Open(const QString &path, const std::function<void(QDialog *)> &answer)
{
    // The watch lives only while the file opens, so it never answers another case's window.
    QString shown;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // No modal window yet: look again at the next tick, 10 ms later. If the file opens without
        // one, the timer ends with this function and the answer is not called.
        if (!dialog)
            return;
        // Has to stop before the wait below: qWaitFor runs the event loop, where another tick
        // would find the same dialog and answer it a second time.
        watch.stop();
        // Taken before the answer, which may close the dialog.
        shown = dialog->objectName();
        dialog->activateWindow();
        // Keys such as Return and Escape are meant for the active window. If activation does not
        // succeed in time there is only a warning, and the answer is still given so that
        // OpenTables can return.
        if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
            qWarning("the modal window did not become active");
        answer(dialog);
    });
    // The lambda holds references to locals of this function. They stay valid because the timer is
    // destroyed with them on return.
    watch.start();
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    return shown;
}

// The encoding is given as the text of the combo box, the separator as the object name of its
// radio button. firstRow is the first record after the captions.
void TestCsvWindows::importDialogShowsTheDetectedForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("firstRow");
    QTest::newRow("spreadsheet export: semicolons in Windows-1252")
        << "export.csv" << SpreadsheetExport() << "Windows-1252"
        << "optSemicolon"
        << QStringList{QStringLiteral("Name"), QStringLiteral("Straße"), QStringLiteral("Notiz")}
        << QStringList{QStringLiteral("José"), QStringLiteral("Köln"),
                       QStringLiteral("zwei\r\nZeilen")};
    // The mark must not end up in the first caption: a reader that kept it would show U+FEFF in
    // front of "Stadt".
    QTest::newRow("UTF-8 with a mark, commas")
        << "marked.csv" << QByteArray(kUtf8Mark + "Stadt,Land\r\nK\xC3\xB6ln,DE\r\n") << "UTF-8"
        << "optComma" << QStringList{QStringLiteral("Stadt"), QStringLiteral("Land")}
        << QStringList{QStringLiteral("Köln"), QStringLiteral("DE")};
    // The second line holds two tabs, but the one inside the quotes is text, so there are two
    // columns and not three.
    QTest::newRow("TSV keeps quoted tabs in their field")
        << "tabs.tsv" << QByteArray("a\tb\n\"x\ty\"\tz\n") << "UTF-8"
        << "optTab" << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << QStringList{QStringLiteral("x\ty"), QStringLiteral("z")};
    // The length is given because the text is full of NUL bytes, at the first of which a plain C
    // string would end: 2 bytes of mark, 10 for the caption line and 10 for the data line make 22.
    // The literal is split so that a digit after \0 is not read as part of an octal escape, nor
    // the "a" as part of \xFE.
    QTest::newRow("UTF-16 LE with its mark")
        << "wide.csv"
        << QByteArray("\xFF\xFE"
                      "a\0|\0b\0\r\0\n\0"
                      "1\0|\0"
                      "2\0\r\0\n\0",
                      22)
        << "UTF-16 LE"
        << "optBar" << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << QStringList{QStringLiteral("1"), QStringLiteral("2")};
}

void TestCsvWindows::importDialogShowsTheDetectedForm()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, separator);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, firstRow);
    const QString path = Write(name, bytes);
    // The dialog is built from the file's path and its head and is not shown: button states, the
    // combo text and the preview model can be read without a visible window.
    frmCsvImport dialog(path, frmCsvImport::ReadHead(path));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Import CSV table"));
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("cboEncoding"))->currentText(), encoding);
    QCOMPARE(CheckedSeparator(dialog), separator);
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("chkHeader"))->isChecked());
    QCOMPARE(Captions(dialog.Preview()), captions);
    QCOMPARE(PreviewRow(dialog.Preview(), 0), firstRow);
    // What is shown is what is read: the dialog's form is the one detected.
    QCOMPARE(dialog.ChosenForm(), dialog.DetectedForm());
}

// A change is a bare word, or a word with its argument after a colon. rows counts the data rows of
// the preview, without a row used for captions.
void TestCsvWindows::previewFollowsTheChoices_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("change"); // "header", "encoding", "comma", "other:C"
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<int>("rows");
    // Semicolons split every line alike, commas do not: semicolons are detected.
    const QByteArray mixed("a;b,c\r\n1;2\r\n4;5,6,7\r\n");
    // Split at semicolons, "a;b,c" gives two cells, so the captions are numbered up to Column_2.
    // With no caption row all three lines count as data.
    QTest::newRow("header off: the first row is data")
        << mixed << "header" << QStringList{QStringLiteral("Column_1"), QStringLiteral("Column_2")}
        << QStringList{QStringLiteral("a"), QStringLiteral("b,c")} << 3;
    // At commas the three lines have 2, 1 and 3 fields. The widest sets the column count, the
    // third column gets a numbered caption because the caption row has none for it, and the short
    // row is filled with empty cells.
    QTest::newRow("comma instead of semicolon")
        << mixed << "comma"
        << QStringList{QStringLiteral("a;b"), QStringLiteral("c"), QStringLiteral("Column_3")}
        << QStringList{QStringLiteral("1;2"), QString(), QString()} << 2;
    // The text after "other:" is the separator to type, here a second colon.
    QTest::newRow("another separator, typed")
        << QByteArray("a:b;c\r\n1:2;3\r\n")
        << "other::" << QStringList{QStringLiteral("a"), QStringLiteral("b;c")}
        << QStringList{QStringLiteral("1"), QStringLiteral("2;3")} << 1;
    // The bytes E9 and F6 for é and ö are not followed by the bytes UTF-8 requires, so each
    // becomes one U+FFFD while the ASCII letters around them stay.
    QTest::newRow("Windows-1252 read as UTF-8 no longer shows the accent")
        << Cp1252(QStringLiteral("Name;Ort\r\nJosé;Köln\r\n")) << "encoding:UTF-8"
        << QStringList{QStringLiteral("Name"), QStringLiteral("Ort")}
        << QStringList{QStringLiteral("Jos\uFFFD"), QStringLiteral("K\uFFFDln")} << 1;
    // The second line has four fields, the first only two. With the caption row switched off, the
    // first line becomes data and is padded to the width of the longest.
    QTest::newRow("a ragged row widens the preview")
        << QByteArray("a;b\r\n1;2;3;4\r\n") << "header"
        << QStringList{QStringLiteral("Column_1"), QStringLiteral("Column_2"),
                       QStringLiteral("Column_3"), QStringLiteral("Column_4")}
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QString()} << 2;
}

void TestCsvWindows::previewFollowsTheChoices()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, change);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, firstRow);
    QFETCH(int, rows);
    const QString path = Write(QStringLiteral("choices.csv"), bytes);
    frmCsvImport dialog(path, frmCsvImport::ReadHead(path));
    dialog.show();
    // Shown for real, as the choices are made with key presses on its controls.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList before = Captions(dialog.Preview());
    if (change == QLatin1String("header")) {
        QTest::keyClick(dialog.findChild<QCheckBox *>(QStringLiteral("chkHeader")), Qt::Key_Space);
    } else if (change == QLatin1String("comma")) {
        QTest::keyClick(dialog.findChild<QRadioButton *>(QStringLiteral("optComma")),
                        Qt::Key_Space);
    } else if (change.startsWith(QLatin1String("other:"))) {
        auto *other = dialog.findChild<QLineEdit *>(QStringLiteral("txtOther"));
        QTest::keyClick(dialog.findChild<QRadioButton *>(QStringLiteral("optOther")),
                        Qt::Key_Space);
        // Chosen but not yet typed: nothing to read with, so nothing to accept.
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->isEnabled());
        // The quote cannot separate anything: it is not taken.
        QTest::keyClicks(other, QStringLiteral("\""));
        // An empty field proves that the key was refused, so the separator typed next is the only
        // character in it.
        QCOMPARE(other->text(), QString());
        // Skips the six characters of "other:"; for "other::" this types one colon, which is
        // enough to enable the OK button.
        QTest::keyClicks(other, change.mid(6));
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->isEnabled());
    } else if (change.startsWith(QLatin1String("encoding:"))) {
        auto *encoding = dialog.findChild<QComboBox *>(QStringLiteral("cboEncoding"));
        // Skips the nine characters of "encoding:" and picks the entry by its text.
        encoding->setCurrentIndex(encoding->findText(change.mid(9)));
    }
    // Makes sure that the change had an effect, by comparing with the captions shown before it. A
    // change of encoding is exempt: "Name" and "Ort" are plain ASCII and read the same either way.
    QVERIFY(Captions(dialog.Preview()) != before || PreviewRow(dialog.Preview(), 0) != firstRow ||
            change.startsWith(QLatin1String("encoding")));
    QCOMPARE(Captions(dialog.Preview()), captions);
    QCOMPARE(PreviewRow(dialog.Preview(), 0), firstRow);
    QCOMPARE(dialog.Preview().rowCount(), rows);
}

void TestCsvWindows::importDialogAnswers_data()
{
    QTest::addColumn<QString>("how"); // "enter", "escape", "cancel"
    QTest::addColumn<bool>("read");
    QTest::newRow("Enter accepts the detected form") << "enter" << true;
    QTest::newRow("Escape reads nothing") << "escape" << false;
    QTest::newRow("Cancel reads nothing") << "cancel" << false;
}

void TestCsvWindows::importDialogAnswers()
{
    QFETCH(QString, how);
    QFETCH(bool, read);
    const QString path = Write(QStringLiteral("export.csv"), SpreadsheetExport());
    const QString shown = Open(path, [how](QDialog *dialog) {
        if (how == QLatin1String("enter"))
            QTest::keyClick(dialog, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    // The import dialog, never the dBASE question.
    QCOMPARE(shown, QStringLiteral("frmCsvImport"));
    // A table window is there in both outcomes; after a refusal it is just an empty one.
    frmTBLchild *child = m_main->ActiveTableWindow();
    QVERIFY(child);
    QVERIFY(m_messages->shown.isEmpty());
    // After Escape or Cancel the window has its default title, no table and no columns.
    if (!read) {
        QCOMPARE(child->windowTitle(), QStringLiteral("Table Editor"));
        QVERIFY(!child->Table());
        QCOMPARE(child->Grid()->model()->columnCount(), 0);
        // Save does nothing to the file.
        m_main->findChild<QAction *>(QStringLiteral("MenuFile_Save"))->trigger();
        // Save on the empty window must neither ask for a name nor touch the file that was turned
        // down.
        QVERIFY(m_dialogs->requests.isEmpty());
        QCOMPARE(ReadBytes(path), SpreadsheetExport());
        return;
    }
    QCOMPARE(child->windowTitle(), path);
    // The slot remembers the form the file was read in; a later Save relies on it to write the
    // same separator, encoding and caption row.
    const TableSlot &slot = App().tables.Slot(ActiveIndex());
    QCOMPARE(slot.TableSaveFormat, TableSaveForm::Csv);
    QCOMPARE(slot.TableCsvForm.separator, QLatin1Char(';'));
    QCOMPARE(slot.TableCsvForm.encoding, CsvEncoding::Windows1252);
    QVERIFY(slot.TableCsvForm.header);
    QCOMPARE(child->Grid()->model()->columnCount(), 3);
    QCOMPARE(child->Grid()->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Straße"));
}

void TestCsvWindows::spreadsheetExportOpensAndSavesBackUnchanged()
{
    const QString path = Write(QStringLiteral("export.csv"), SpreadsheetExport());
    Open(path, [](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    const TableIndex idx = ActiveIndex();
    TableSlot &slot = App().tables.Slot(idx);
    QCOMPARE(slot.TableColCaptions, (QStringList{QStringLiteral("Name"), QStringLiteral("Straße"),
                                                 QStringLiteral("Notiz")}));
    // The caption record is not counted, and the line break inside the quotes does not start a new
    // row.
    QCOMPARE(slot.TableRowCount, qint64(2));
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("José"));
    QCOMPARE(slot.Cell(0, 2), QStringLiteral("zwei\r\nZeilen"));
    QCOMPARE(slot.Cell(1, 2), QStringLiteral("a;b \"c\""));
    QVERIFY(!slot.TableModified);
    // Saved without a change, the file is the same to the byte; no notice, no file choice.
    slot.TableModified = true;
    QVERIFY(TableCommands::SaveTable(idx));
    // Comparing all bytes also fixes the quoting: only the cells with a separator, a quote or a
    // line break are quoted, the others are written bare.
    QCOMPARE(ReadBytes(path), SpreadsheetExport());
    QVERIFY(m_messages->shown.isEmpty());
    QVERIFY(m_dialogs->requests.isEmpty());
    // An edited cell is written in the file's own form.
    slot.SetCell(1, 1, QStringLiteral("Genève"));
    // "Genève" fits Windows-1252, so the encoding stays and only this one cell differs in the
    // bytes expected below.
    QVERIFY(TableCommands::SaveTable(idx));
    QCOMPARE(ReadBytes(path), Cp1252(QStringLiteral("Name;Straße;Notiz\r\n"
                                                    "José;Köln;\"zwei\r\nZeilen\"\r\n"
                                                    "Ann;Genève;\"a;b \"\"c\"\"\"\r\n")));
    QVERIFY(!slot.TableModified);
}

void TestCsvWindows::windows1252SaveSwitchesToUtf8WithANotice_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("switched");
    // € and the en dash are in Windows-1252 but not in Latin-1, so a test for Latin-1 alone would
    // switch this table to UTF-8 without need.
    QTest::newRow("fits Windows-1252: stays") << QStringLiteral("€ 5 – ok") << false;
    QTest::newRow("a check mark does not fit") << QStringLiteral("done \u2713") << true;
    QTest::newRow("Greek does not fit") << QStringLiteral("\u03b1\u03b2") << true;
}

void TestCsvWindows::windows1252SaveSwitchesToUtf8WithANotice()
{
    QFETCH(QString, cell);
    QFETCH(bool, switched);
    const QString path = Write(QStringLiteral("export.csv"), SpreadsheetExport());
    Open(path, [](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    const TableIndex idx = ActiveIndex();
    TableSlot &slot = App().tables.Slot(idx);
    // Replaces "Köln" in José's row; the rest of the table still fits Windows-1252, so this cell
    // alone decides about the switch.
    slot.SetCell(0, 1, cell);
    QVERIFY(TableCommands::SaveTable(idx));
    const QByteArray bytes = ReadBytes(path);
    if (!switched) {
        QVERIFY(m_messages->shown.isEmpty());
        QVERIFY(bytes.startsWith("Name;"));
        // Windows-1252 has € at 0x80 and the en dash at 0x96, next to é at 0xE9.
        QVERIFY(bytes.contains("Jos\xE9;\x80 5 \x96 ok;"));
        QCOMPARE(slot.TableCsvForm.encoding, CsvEncoding::Windows1252);
        return;
    }
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Information);
    QCOMPARE(
        m_messages->shown.first().text,
        QStringLiteral("Some characters of this table do not fit Windows-1252, so it was saved as "
                       "UTF-8 with a byte-order mark."));
    // The literal is split after \x9F because the "e" that follows is a hex digit and would be
    // taken into the escape.
    QVERIFY(bytes.startsWith(kUtf8Mark + "Name;Stra\xC3\x9F"
                                         "e;Notiz\r\n"));
    QVERIFY(bytes.contains(cell.toUtf8()));
    // The switch is stored in the slot, not just applied to the file, while the separator stays
    // the semicolon the file came with.
    QCOMPARE(slot.TableCsvForm.encoding, CsvEncoding::Utf8);
    QVERIFY(slot.TableCsvForm.byteOrderMark);
    QCOMPARE(slot.TableCsvForm.separator, QLatin1Char(';'));
    // The table is UTF-8 now: the next Save says nothing more.
    slot.TableModified = true;
    QVERIFY(TableCommands::SaveTable(idx));
    QCOMPARE(m_messages->shown.size(), 1);
    // The same bytes again: the second save neither adds a second mark nor goes back to the old
    // encoding.
    QCOMPARE(ReadBytes(path), bytes);
}

void TestCsvWindows::wideFileSaveRunsSaveAs()
{
    QStringList captions;
    QStringList values;
    // 70 columns are six more than a table keeps. Each value is its column number, so a lost or
    // shifted column shows in the text.
    for (int col = 1; col <= 70; ++col) {
        captions.append(QStringLiteral("c%1").arg(col));
        values.append(QString::number(col));
    }
    const QByteArray original = (captions.join(QLatin1Char(',')) + QStringLiteral("\r\n") +
                                 values.join(QLatin1Char(',')) + QStringLiteral("\r\n"))
                                    .toUtf8();
    const QString path = Write(QStringLiteral("wide.csv"), original);
    Open(path, [](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    const TableIndex idx = ActiveIndex();
    TableSlot &slot = App().tables.Slot(idx);
    QCOMPARE(slot.TableColCount, 64);
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Warning);
    QCOMPARE(m_messages->shown.first().text,
             QStringLiteral(
                 "This file has 70 columns; only the first 64 were kept. Save will ask for a new "
                 "name, so that the file is not overwritten with fewer columns."));

    // Save asks for a name; cancelled, the file keeps all its columns.
    slot.TableModified = true;
    // No answer is scripted yet, which counts as cancelling the dialog, so SaveTable reports
    // false.
    QVERIFY(!TableCommands::SaveTable(idx));
    QCOMPARE(m_dialogs->requests.size(), 1);
    QVERIFY(m_dialogs->requests.first().save);
    QCOMPARE(m_dialogs->requests.first().fileName, path);
    QCOMPARE(ReadBytes(path), original);
    // The table stays marked as changed, since nothing has been written.
    QVERIFY(slot.TableModified);

    // Saved under a new name, the new file is the table's, and Save writes there from now on.
    const QString narrower = m_dir.filePath(QStringLiteral("narrower.csv"));
    m_dialogs->answers = {{true, {narrower}}};
    QVERIFY(TableCommands::SaveTable(idx));
    QCOMPARE(slot.TablePath, narrower);
    QVERIFY(ReadBytes(narrower).startsWith("c1,c2,"));
    // c64 followed directly by the line end and the first value shows that the caption row ends at
    // the last column kept.
    QVERIFY(ReadBytes(narrower).contains(",c64\r\n1,"));
    QVERIFY(!ReadBytes(narrower).contains("c65"));
    slot.TableModified = true;
    QVERIFY(TableCommands::SaveTable(idx));
    // Still two requests: the save just made went to the new file without asking. The need to ask
    // ended once the table had a file of its own.
    QCOMPARE(m_dialogs->requests.size(), 2);
    QCOMPARE(ReadBytes(path), original);
}

// A %1 in the message stands for the path of the file, filled in by the test. dialog tells whether
// the import window is to appear at all.
void TestCsvWindows::badFilesAreReported_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("lastCell"); // the table's cell (1, 1); "-" for no table
    // The length is needed for the NUL bytes inside. The commas and the semicolon must not make
    // these bytes pass for a table.
    QTest::newRow("binary bytes are refused before any dialog")
        << QByteArray("PK\x03\x04\0\0\x14\0,,;\0\0", 13) << false
        << QStringLiteral("Error reading this file :\r\n\r\n%1\r\n") << QStringLiteral("-");
    QTest::newRow("a quote never closed reads to the end")
        << QByteArray("a,b\r\n1,2\r\n3,\"open\r\n4,5\r\n") << true
        << QStringLiteral("A quoted field that starts on line 3 is not closed; the rest of the "
                          "file was read into it.")
        << QStringLiteral("open\r\n4,5\r\n");
    // UTF-16 LE in 30 bytes: a 2-byte mark, two lines of 8 bytes and one of 12. The last line is
    // x, NUL, comma, z, NUL and line feed, so two characters are dropped and cell (1, 1) is "z".
    QTest::newRow("NUL characters are left out of the cells")
        << QByteArray("\xFF\xFE" "a\0,\0b\0\n\0" "1\0,\0" "2\0\n\0" "x\0\0\0,\0z\0\0\0\n\0", 30) << true
        << QStringLiteral("The cells of this file held 2 NUL characters, which a table cannot keep; they were "
                          "left out.")
        << QStringLiteral("z");
}

void TestCsvWindows::badFilesAreReported()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, dialog);
    QFETCH(QString, message);
    QFETCH(QString, lastCell);
    const QString path = Write(QStringLiteral("bad.csv"), bytes);
    const QString shown = Open(path, [](QDialog *d) { QTest::keyClick(d, Qt::Key_Return); });
    QCOMPARE(shown, dialog ? QStringLiteral("frmCsvImport") : QString());
    // Compares the whole list, so a second message would fail the case too.
    QCOMPARE(m_messages->TextsShown(),
             QStringList{message.contains(QLatin1String("%1")) ? message.arg(path) : message});
    frmTBLchild *child = m_main->ActiveTableWindow();
    const bool table = lastCell != QLatin1String("-");
    QCOMPARE(child->Table() != nullptr, table);
    if (table) {
        const TableSlot &slot = App().tables.Slot(ActiveIndex());
        QCOMPARE(slot.TableRowCount, qint64(2));
        QCOMPARE(slot.Cell(1, 1), lastCell);
        QCOMPARE(m_messages->shown.first().icon, MessageIcon::Warning);
    }
    // Opening, whether it fails or goes through with a warning, leaves the file as it was.
    QCOMPARE(ReadBytes(path), bytes);
}

void TestCsvWindows::fifoIsRefusedWithoutWaiting()
{
    // Nothing ever writes to it: a first read of it would wait for ever.
    const QString path = m_dir.filePath(QStringLiteral("pipe.csv"));
    // The name must not exist yet, or mkfifo fails; this case has no data rows and so makes it
    // once.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Should a dialog appear after all, it is dismissed, so that the case fails at the next check
    // instead of hanging in the dialog.
    const QString shown = Open(path, [](QDialog *d) { d->reject(); });
    QCOMPARE(shown, QString());
    QCOMPARE(m_messages->TextsShown(),
             QStringList{QStringLiteral("Error reading this file :\r\n\r\n%1\r\n").arg(path)});
    QVERIFY(m_main->ActiveTableWindow()->Table() == nullptr);
}

// option is the object name of the radio button to choose, proposed the file name the save dialog
// is to start with, and bytes the whole file expected.
void TestCsvWindows::saveAsFormsWriteTheirBytes_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QByteArray>("bytes");
    // The cells are quoted only where needed. The cell "q" with its own quotes becomes three
    // quotes on either side: one encloses the field, two stand for the quote in the text.
    const QByteArray rows(
        "Name,Stadt\r\n\"Ann, Bea\",K\xC3\xB6ln\r\n\"zwei\r\nZeilen\",\"\"\"q\"\"\"\r\n");
    QByteArray tabbed(rows);
    // With tabs between the fields the comma in "Ann, Bea" is ordinary text and the cell loses its
    // quotes. The cell with the line break keeps them.
    tabbed.replace("\"Ann, Bea\",", "Ann, Bea\t")
        .replace("Name,", "Name\t")
        .replace("Zeilen\",", "Zeilen\"\t");
    QTest::newRow("CSV (comma separated)")
        << "Option3" << int(ChoiceKindCsv) << "table.csv" << rows;
    QTest::newRow("TSV (tab separated)")
        << "Option4" << int(ChoiceKindTsv) << "table.tsv" << tabbed;
    // Same rows, kind and name as the comma form; only the mark in front differs.
    QTest::newRow("CSV for spreadsheets")
        << "Option5" << int(ChoiceKindCsv) << "table.csv" << kUtf8Mark + rows;
}

void TestCsvWindows::saveAsFormsWriteTheirBytes()
{
    QFETCH(QString, option);
    QFETCH(int, kind);
    QFETCH(QString, proposed);
    QFETCH(QByteArray, bytes);
    // A table file with a separator, a quote and a line break in its cells.
    const QString path = Write(
        QStringLiteral("table.tbx"),
        QByteArray(";\r\n!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n!Name\r\n!Stadt\r\n@row_1\r\n@"
                   "col_1\r\nAnn, Bea\r\n@col_2\r\n"
                   "K\xC3\xB6ln\r\n@row_2\r\n@col_1\r\nzwei\r\nZeilen\r\n@col_2\r\n\"q\"\r\n"));
    // A table file opens without a question, so no watch for a modal window is needed here.
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    const TableIndex idx = ActiveIndex();
    TableSlot &slot = App().tables.Slot(idx);
    QCOMPARE(slot.Cell(1, 0), QStringLiteral("zwei\r\nZeilen"));

    const QString target = m_dir.filePath(QStringLiteral("saved-") + proposed);
    m_dialogs->answers = {{true, {target}}};
    // Has to be set up before Save As starts, because that call blocks in the options window.
    // Choosing the option and pressing OK there leads on to the scripted file dialog.
    OnNextModal([option](QDialog *dialog) {
        dialog->findChild<QRadioButton *>(option)->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    m_main->ActiveTableWindow()->MenuFile_SaveAs_Clack();
    QCOMPARE(m_dialogs->requests.size(), 1);
    const FileDialogRequest &request = m_dialogs->requests.first();
    QVERIFY(request.save);
    // The proposal keeps the folder and base name of the table file and takes the ending of the
    // chosen form.
    QCOMPARE(request.fileName, m_dir.filePath(proposed));
    QCOMPARE(App().fileChoice.FileChoiceKind, kind);
    QCOMPARE(ReadBytes(target), bytes);
    QCOMPARE(ReadBytes(path).left(3), QByteArray(";\r\n")); // the table file stays as it was

    // The table now is that CSV: Save writes the same form again, without asking.
    QCOMPARE(slot.TablePath, target);
    QCOMPARE(slot.TableSaveFormat, TableSaveForm::Csv);
    QVERIFY(!slot.TableModified);
    slot.SetCell(0, 0, QStringLiteral("Cy"));
    QVERIFY(TableCommands::SaveTable(idx));
    QCOMPARE(m_dialogs->requests.size(), 1);
    QByteArray edited(bytes);
    // "Cy" needs no quotes, so the old cell is replaced together with its quotes where it had
    // them; in the tab form it had none.
    edited.replace(option == QLatin1String("Option4") ? QByteArray("Ann, Bea")
                                                      : QByteArray("\"Ann, Bea\""),
                   "Cy");
    QCOMPARE(ReadBytes(target), edited);
    QVERIFY(m_messages->shown.isEmpty());
}

void TestCsvWindows::csvSaveAsProposesItsOwnForm()
{
    const QString path = Write(QStringLiteral("export.csv"), SpreadsheetExport());
    Open(path, [](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    const TableIndex idx = ActiveIndex();
    const QString copy = m_dir.filePath(QStringLiteral("copy.csv"));
    m_dialogs->answers = {{true, {copy}}};
    // Closing a changed table with Yes is the Save As without the options.
    App().tables.Slot(idx).TableModified = true;
    m_messages->Answer(MessageButton::Yes);
    m_main->ActiveTableWindow()->close();
    // Polls while events are handled, since the window may leave the list only after close() has
    // returned.
    QTRY_VERIFY(m_main->TableWindows().isEmpty());
    QCOMPARE(m_dialogs->requests.size(), 1);
    // The file's own name is proposed and the CSV filter comes first, so the table's form is known
    // here without the options window.
    QCOMPARE(m_dialogs->requests.first().fileName, path);
    QCOMPARE(m_dialogs->requests.first().nameFilters.first(), QStringLiteral("CSV files (*.csv)"));
    // The copy is in the form the table was read in, Windows-1252 with semicolons, down to the
    // byte.
    QCOMPARE(ReadBytes(copy), SpreadsheetExport());
}

void TestCsvWindows::savingOptionsListTheCsvFormsBelow()
{
    frmSavingOptions options(TableSaveForm::TableFile);
    QStringList texts;
    for (const char *name : {"Option1", "Option2", "Label1", "Option3", "Option4", "Option5"}) {
        QWidget *widget = options.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(widget, name);
        // Read through the property system, as the list mixes radio buttons with a label and
        // QWidget itself has no text().
        texts.append(widget->property("text").toString());
    }
    QCOMPARE(
        texts,
        (QStringList{QStringLiteral("Save as Marrowind table file"),
                     QStringLiteral("Save as delimited text file (input for database)"),
                     QStringLiteral("( not suitable if cells have more than one line )"),
                     QStringLiteral("CSV (comma separated)"), QStringLiteral("TSV (tab separated)"),
                     QStringLiteral("CSV for spreadsheets (UTF-8 with byte-order mark)")}));
    options.show();
    // The layout places the widgets when the window is shown; their positions mean little before
    // that.
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    // Below the table file's own options, in this order.
    int previous = -1;
    for (const char *name : {"Option1", "Option2", "Label1", "Option3", "Option4", "Option5"}) {
        const int top = options.findChild<QWidget *>(QLatin1String(name))->geometry().top();
        // Strictly greater, so two options side by side in one row would fail as well. Starting at
        // -1 lets the first one sit at 0.
        QVERIFY2(top > previous, name);
        previous = top;
    }
}

// The first three columns describe the table being saved, the last three what the window answers
// if nothing is changed. For the forms other than CSV, chosenSeparator and chosenMark are not
// compared.
void TestCsvWindows::savingOptionsOpenOnTheTablesForm_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QChar>("chosenSeparator");
    QTest::addColumn<bool>("chosenMark");
    QTest::newRow("table file") << int(TableSaveForm::TableFile) << QChar(u',') << false
                                << "Option1" << int(TableSaveForm::TableFile) << QChar() << false;
    QTest::newRow("delimited text")
        << int(TableSaveForm::DelimitedText) << QChar(u',') << false << "Option2"
        << int(TableSaveForm::DelimitedText) << QChar() << false;
    // There is no option for semicolons, so the window falls back to the comma form and answers
    // with a comma, not with the table's own separator.
    QTest::newRow("semicolon CSV: the comma form")
        << int(TableSaveForm::Csv) << QChar(u';') << false << "Option3" << int(TableSaveForm::Csv)
        << QChar(u',') << false;
    QTest::newRow("TSV") << int(TableSaveForm::Csv) << QChar(u'\t') << false << "Option4"
                         << int(TableSaveForm::Csv) << QChar(u'\t') << false;
    QTest::newRow("marked CSV: the spreadsheet form")
        << int(TableSaveForm::Csv) << QChar(u',') << true << "Option5" << int(TableSaveForm::Csv)
        << QChar(u',') << true;
}

void TestCsvWindows::savingOptionsOpenOnTheTablesForm()
{
    QFETCH(int, form);
    QFETCH(QChar, separator);
    QFETCH(bool, mark);
    QFETCH(QString, checked);
    QFETCH(int, chosen);
    QFETCH(QChar, chosenSeparator);
    QFETCH(bool, chosenMark);
    CsvForm csv;
    csv.separator = separator;
    csv.byteOrderMark = mark;
    frmSavingOptions options(static_cast<TableSaveForm>(form), nullptr, csv);
    QVERIFY(options.findChild<QRadioButton *>(checked)->isChecked());
    QCOMPARE(int(options.ChosenForm()), chosen);
    const std::optional<CsvForm> chosenCsv = options.ChosenCsvForm();
    // A CSV form is handed back only when a CSV option is chosen; for the other two forms the
    // optional is empty.
    QCOMPARE(chosenCsv.has_value(), chosen == int(TableSaveForm::Csv));
    if (chosenCsv) {
        QCOMPARE(chosenCsv->separator, chosenSeparator);
        QCOMPARE(chosenCsv->byteOrderMark, chosenMark);
        // The CSV options all stand for UTF-8 with a caption row; they differ only in separator
        // and mark.
        QCOMPARE(chosenCsv->encoding, CsvEncoding::Utf8);
        QVERIFY(chosenCsv->header);
    }
}

void TestCsvWindows::proposedNamesForCsv_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("form");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("proposed");
    const int csv = int(TableSaveForm::Csv);
    // The ending is matched without regard to case and kept as it was written. A semicolon file
    // counts as .csv just like a comma file.
    QTest::newRow(".csv stays for a semicolon CSV")
        << "/d/a.CSV" << csv << QChar(u';') << "/d/a.CSV";
    // .tab is accepted for tab separated files beside .tsv, so it is not replaced.
    QTest::newRow(".tab stays for a TSV") << "/d/a.tab" << csv << QChar(u'\t') << "/d/a.tab";
    QTest::newRow("a table file becomes .csv") << "/d/a.tbx" << csv << QChar(u',') << "/d/a.csv";
    QTest::newRow("a CSV saved as TSV becomes .tsv")
        << "/d/a.csv" << csv << QChar(u'\t') << "/d/a.tsv";
    QTest::newRow("a TSV saved as CSV becomes .csv")
        << "/d/a.tsv" << csv << QChar(u',') << "/d/a.csv";
    QTest::newRow("a CSV saved as a table file")
        << "/d/a.csv" << int(TableSaveForm::TableFile) << QChar(u',') << "/d/a.tbx";
    QTest::newRow("a TSV saved as delimited text")
        << "/d/a.tsv" << int(TableSaveForm::DelimitedText) << QChar(u'\t') << "/d/a.dtx";
    // A table without a file has neither folder nor ending; the ending is simply added.
    QTest::newRow("a new table") << "Untitled_2" << csv << QChar(u',') << "Untitled_2.csv";
    // .2024 is not an ending of a table form, so it stays part of the name and .tsv is added after
    // it. The dot in the folder name plays no part.
    QTest::newRow("another dot stays")
        << "/d/v1.5/report.2024" << csv << QChar(u'\t') << "/d/v1.5/report.2024.tsv";
}

void TestCsvWindows::proposedNamesForCsv()
{
    QFETCH(QString, path);
    QFETCH(int, form);
    QFETCH(QChar, separator);
    QFETCH(QString, proposed);
    CsvForm csv;
    csv.separator = separator;
    // Only a name is worked out, so the folder /d does not have to exist.
    QCOMPARE(TableCommands::ProposedSaveName(path, static_cast<TableSaveForm>(form), csv),
             proposed);
}

// The two delimited rows quote their cells differently, with bars and with double quotes, and both
// have to give "Ann" as the first cell.
void TestCsvWindows::tableAndDelimitedFilesOpenAsBefore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("modal"); // the window asking first; empty: none
    QTest::addColumn<int>("saveForm");
    QTest::newRow("table file: no question")
        << "plain.tbx"
        << QByteArray(";\r\n!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n!Name\r\n@row_1\r\n@col_"
                      "1\r\nAnn\r\n")
        << QString() << int(TableSaveForm::TableFile);
    QTest::newRow("delimited text: the dBASE question")
        << "plain.dtx" << QByteArray("|Ann|,|42|\r\n") << "frmShowText"
        << int(TableSaveForm::DelimitedText);
    QTest::newRow(".txt: the dBASE question") << "plain.txt" << QByteArray("\"Ann\",\"42\"\r\n")
                                              << "frmShowText" << int(TableSaveForm::DelimitedText);
}

void TestCsvWindows::tableAndDelimitedFilesOpenAsBefore()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, modal);
    QFETCH(int, saveForm);
    const QString path = Write(name, bytes);
    const QString shown = Open(path, [](QDialog *dialog) {
        // The dBASE question is answered with Yes. A window without that button is dismissed, so
        // an unexpected one shows up in the name check below instead of blocking the run.
        if (auto *yes = dialog->findChild<QPushButton *>(QStringLiteral("cmdYes")))
            yes->click();
        else
            dialog->reject();
    });
    QCOMPARE(shown, modal);
    const TableSlot &slot = App().tables.Slot(ActiveIndex());
    QCOMPARE(slot.Cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(int(slot.TableSaveFormat), saveForm);
    QVERIFY(m_messages->shown.isEmpty());
}

// Makes the QApplication and runs the slots. The .moc file is included after it because a class
// with Q_OBJECT in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestCsvWindows)
#include "tst_csvwindows.moc"
