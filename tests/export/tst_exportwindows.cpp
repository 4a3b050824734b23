#include "appstate.h"
#include "dbfexport.h"
#include "frmexport.h"
#include "frmjotter.h"
#include "frmrtfexport.h"
#include "nextmodal.h"
#include "textcontrol.h"
#include "texttables.h"
#include "frmmdiparent.h"
#include "frmtblchild.h"
#include "recordingmessenger.h"
#include "scriptedfiledialogs.h"
#include "tablecommands.h"
#include "tablegrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

/** Runs @p act on the next modal dialog as soon as it is shown. */
void OnNextDialog(std::function<void(QDialog *)> act)
{
    // Owned by the application: a watch still waiting when the tests end goes with it.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

} // namespace

class TestExportWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogOpensOnTheSettings_data();
    void dialogOpensOnTheSettings();
    void cancelKeepsTheSettings();
    void enterInTheListKeepsTheSeparatorOnly();
    void exportsSelectedRowsInTheirOrder();
    void exportOfAllRowsSelectsThem();
    void failedExportKeepsTheOldFile();
    void databaseAsksFirst_data();
    void databaseAsksFirst();
    void rtfTextTableGoesIntoTheJotter_data();
    void rtfTextTableGoesIntoTheJotter();
    void rtfDialogFlipsAtOnceAndCancelKeepsFlips();
    void bigTextTableAsksFirst_data();
    void bigTextTableAsksFirst();
    void columnCopyGoesIntoTheJotter_data();
    void columnCopyGoesIntoTheJotter();
    void columnTooLongForTheJotterIsRefused();
    void rowsCopyGoesIntoTheJotter_data();
    void rowsCopyGoesIntoTheJotter();
    void commandsTakeTheRowsShownSelected_data();
    void commandsTakeTheRowsShownSelected();
    void columnCopyTakesTheColumnShownSelected_data();
    void columnCopyTakesTheColumnShownSelected();
    void exportOfNoSelectedRowsSaysSo();

private:
    /** Runs menu item @p action and gives the text of the jotter it opens; "(no jotter)" when none opens. */
    QString JotterTextAfter(const char *action);

    /** Opens a table of rows "r0" .. "r<rows - 1>" in two columns (Name, Note) from a file in the folder. */
    frmTBLchild *OpenTable(int rows = 4);
    /**
     * Does to @p grid what @p gestures say, with the mouse and the keys, one
     * gesture after another, ";" between them: "cell R C", "ctrl-cell R C",
     * "row R", "ctrl-row R", "shift-row R", "col C", "ctrl-col C", "all"
     * (Ctrl+A), "find TEXT" (the next find of a whole cell).
     */
    void Act(TableGrid *grid, const QString &gestures);
    /** The rows, in order, that @p command took, read from its output; "(none)" when it made none. */
    QString RowsTakenBy(const QString &command);

    QTemporaryDir m_dir;
    frmMDIParent *m_main = nullptr;
    RecordingMessenger *m_messages = nullptr;
    ScriptedFileDialogs *m_dialogs = nullptr;
};

void TestExportWindows::init()
{
    ResetApp();
    App().SetStartValues(m_dir.path(), m_dir.path());
    App().tables.SizeTableStore(1);
    m_messages = new RecordingMessenger;
    m_dialogs = new ScriptedFileDialogs;
    App().settings.UseCommonFileDialog = 1; // these cases script the common dialog
    m_main = new frmMDIParent;
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestExportWindows::cleanup()
{
    for (frmTBLchild *child : m_main->TableWindows())
        child->CloseAsked();
    delete m_main;
    delete m_dialogs;
    delete m_messages;
}

QString TestExportWindows::JotterTextAfter(const char *action)
{
    QString text = QStringLiteral("(no jotter)");
    // A watch left waiting when no jotter opened must leave a later test's jotter alone.
    auto waiting = std::make_shared<bool>(true);
    OnNextModal<frmJotter>([&, waiting](frmJotter *jotter) {
        if (!*waiting)
            return;
        text = jotter->ThisTextCtrl().Text();
        m_messages->Answer(MessageButton::No); // in case closing asks
        jotter->close();
    });
    m_main->findChild<QAction *>(QLatin1String(action))->trigger();
    *waiting = false;
    return text;
}

frmTBLchild *TestExportWindows::OpenTable(int rows)
{
    const QString path = m_dir.filePath(QStringLiteral("people.tbx"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(";\r\n!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!2\r\n!Name\r\n!Note\r\n");
        for (int r = 0; r < rows; ++r)
            file.write("@row\r\n@col\r\nr" + QByteArray::number(r) + "\r\n@col\r\n n" + QByteArray::number(r) + " \r\n");
        file.close();
    }
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    return m_main->ActiveTableWindow();
}

void TestExportWindows::Act(TableGrid *grid, const QString &gestures)
{
    grid->setFocus();
    for (const QString &gesture : gestures.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = gesture.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString &what = words.at(0);
        const Qt::KeyboardModifiers mods = what.startsWith(QStringLiteral("ctrl-"))    ? Qt::ControlModifier
                                           : what.startsWith(QStringLiteral("shift-")) ? Qt::ShiftModifier
                                                                                      : Qt::NoModifier;
        const QString kind = what.mid(what.indexOf(QLatin1Char('-')) + 1);
        if (kind == QStringLiteral("cell")) {
            const QModelIndex cell = grid->model()->index(words.at(1).toInt(), words.at(2).toInt());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, grid->visualRect(cell).center());
        } else if (kind == QStringLiteral("row")) {
            QHeaderView *rows = grid->verticalHeader();
            const int row = words.at(1).toInt();
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, mods,
                              QPoint(rows->width() / 2, rows->sectionViewportPosition(row) + rows->sectionSize(row) / 2));
        } else if (kind == QStringLiteral("col")) {
            QHeaderView *columns = grid->horizontalHeader();
            const int col = words.at(1).toInt();
            QTest::mouseClick(columns->viewport(), Qt::LeftButton, mods,
                              QPoint(columns->sectionViewportPosition(col) + columns->sectionSize(col) / 2,
                                     columns->height() / 2));
        } else if (kind == QStringLiteral("all")) {
            QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        } else if (kind == QStringLiteral("find")) {
            App().tableFind.TableFindText = words.at(1);
            App().tableFind.WholeCell = true;
            m_main->findChild<QAction *>(QStringLiteral("MenuEdit_Next"))->trigger();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown gesture ") + gesture));
        }
    }
}

QString TestExportWindows::RowsTakenBy(const QString &command)
{
    Settings &s = App().settings;
    s.ExportSelectedRowsOnly = 1;
    s.ExportVisibleColumnsOnly = 0;
    QString output;
    if (command == QStringLiteral("copy rows")) {
        OnNextDialog([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdAccept"))->click(); });
        output = JotterTextAfter("MenuEdit_SelRows");
    } else if (command == QStringLiteral("text export")) {
        s.ExportAllOnOneLine = 1;
        s.ExportSeparatorChoice = 1;
        const QString out = m_dir.filePath(QStringLiteral("rows.txt"));
        QFile::remove(out);
        m_dialogs->answers = {{true, {out}}};
        OnNextDialog([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdAccept"))->click(); });
        m_main->findChild<QAction *>(QStringLiteral("MenuEdit_Export"))->trigger();
        output = QFile::exists(out) ? QString::fromLatin1(ReadAll(out)) : QString();
    } else {
        OnNextDialog([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdProceed"))->click(); });
        output = JotterTextAfter("MenuEdit_SaveToRTF_Table");
    }
    // Each row's first cell is "r" and its number.
    QStringList rows;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("\\br(\\d+)\\b")).globalMatch(output);
    while (it.hasNext())
        rows.append(it.next().captured(1));
    return rows.join(QLatin1Char(','));
}

void TestExportWindows::commandsTakeTheRowsShownSelected_data()
{
    QTest::addColumn<QString>("gestures");
    QTest::addColumn<QString>("rows"); // in the order taken

    QTest::newRow("a cell, then its row header") << QStringLiteral("cell 1 1; row 1") << QStringLiteral("1");
    QTest::newRow("a cell, then Ctrl+A") << QStringLiteral("cell 3 1; all") << QStringLiteral("0,1,2,3,4,5");
    QTest::newRow("a found cell, then its row header") << QStringLiteral("find r4; row 4") << QStringLiteral("4");
    QTest::newRow("a column, a row header, a row header with Ctrl")
        << QStringLiteral("col 1; row 2; ctrl-row 0") << QStringLiteral("2,0");
    QTest::newRow("row headers with Ctrl, in the order clicked")
        << QStringLiteral("row 3; ctrl-row 1; ctrl-row 4") << QStringLiteral("3,1,4");
    QTest::newRow("a range by Shift, top down after those one by one")
        << QStringLiteral("row 5; ctrl-row 3; shift-row 1") << QStringLiteral("5,3,1,2");
    QTest::newRow("a cell deselected and selected again keeps its row")
        << QStringLiteral("row 4; ctrl-row 2; ctrl-cell 4 0; ctrl-cell 4 0") << QStringLiteral("4,2");
    QTest::newRow("a cell deselected drops its row")
        << QStringLiteral("row 2; ctrl-row 3; ctrl-cell 2 1") << QStringLiteral("3");
    QTest::newRow("find keeps the rows selected")
        << QStringLiteral("row 5; ctrl-row 1; find r3") << QStringLiteral("5,1");
    QTest::newRow("cells alone are no rows") << QStringLiteral("cell 1 0; ctrl-cell 2 1") << QString();
}

void TestExportWindows::commandsTakeTheRowsShownSelected()
{
    QFETCH(QString, gestures);
    QFETCH(QString, rows);

    for (const QString &command :
         {QStringLiteral("copy rows"), QStringLiteral("text export"), QStringLiteral("RTF text table")}) {
        frmTBLchild *child = OpenTable(6);
        TableGrid *grid = child->Grid();
        Act(grid, gestures);
        // The rows painted selected whole are the rows the command must take.
        QStringList painted;
        for (int r = 0; r < 6; ++r) {
            if (grid->selectionModel()->isSelected(grid->model()->index(r, 0)) &&
                grid->selectionModel()->isSelected(grid->model()->index(r, 1)))
                painted.append(QString::number(r));
        }
        QStringList sorted = rows.split(QLatin1Char(','), Qt::SkipEmptyParts);
        sorted.sort();
        QCOMPARE(painted, sorted);
        QCOMPARE(RowsTakenBy(command), rows);
        for (frmTBLchild *window : m_main->TableWindows())
            window->CloseAsked();
    }
}

void TestExportWindows::columnCopyTakesTheColumnShownSelected_data()
{
    QTest::addColumn<QString>("gestures");
    QTest::addColumn<QString>("text"); // empty: the warning

    const QString names = QStringLiteral("r0\nr1\nr2\nr3\n");
    const QString notes = QStringLiteral(" n0 \n n1 \n n2 \n n3 \n");
    QTest::newRow("a heading") << QStringLiteral("col 1") << notes;
    QTest::newRow("two headings: the left one") << QStringLiteral("col 1; ctrl-col 0") << names;
    QTest::newRow("a heading, then a cell elsewhere") << QStringLiteral("col 1; cell 2 0") << QString();
    QTest::newRow("a heading, then a row header") << QStringLiteral("col 0; row 2") << QString();
    QTest::newRow("a heading with one cell taken off") << QStringLiteral("col 1; ctrl-cell 2 1") << QString();
    QTest::newRow("every cell: the first column") << QStringLiteral("all") << names;
}

void TestExportWindows::columnCopyTakesTheColumnShownSelected()
{
    QFETCH(QString, gestures);
    QFETCH(QString, text);

    Act(OpenTable()->Grid(), gestures);
    QCOMPARE(JotterTextAfter("MenuEdit_HeadClick"), text.isEmpty() ? QStringLiteral("(no jotter)") : text);
    QCOMPARE(m_messages->TextsShown().size(), text.isEmpty() ? 1 : 0);
}

void TestExportWindows::exportOfNoSelectedRowsSaysSo()
{
    TableGrid *grid = OpenTable()->Grid();
    Act(grid, QStringLiteral("cell 1 1"));
    const QString out = m_dir.filePath(QStringLiteral("rows.txt"));
    m_dialogs->answers = {{true, {out}}};
    App().settings.ExportSelectedRowsOnly = 1;
    OnNextDialog([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdAccept"))->click(); });
    m_main->findChild<QAction *>(QStringLiteral("MenuEdit_Export"))->trigger();
    QCOMPARE(m_messages->TextsShown(),
             QStringList{QStringLiteral("No rows are selected: tick off \"Only export selected rows\" to export every row.")});
    QCOMPARE(m_messages->shown.first().icon, MessageIcon::Information);
    QVERIFY(m_dialogs->requests.isEmpty()); // no file was asked for
    QVERIFY(!QFile::exists(out));
}

void TestExportWindows::dialogOpensOnTheSettings_data()
{
    QTest::addColumn<int>("setting"); // the value of all three box settings
    QTest::newRow("boxes off") << 0;
    QTest::newRow("boxes on") << 1;
}

void TestExportWindows::dialogOpensOnTheSettings()
{
    QFETCH(int, setting);
    Settings &s = App().settings;
    s.ExportVisibleColumnsOnly = s.ExportSelectedRowsOnly = s.ExportPageBreak = static_cast<qint16>(setting);
    s.ExportAllOnOneLine = 1;
    s.ExportSeparatorChoice = 3;
    s.ExportCustomSeparator = QStringLiteral("::");
    frmExport dialog(s);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Exporting a table to text"));
    for (const char *box : {"chkOnlyVisibleFields", "Check1", "Check2"})
        QCOMPARE(dialog.findChild<QCheckBox *>(QLatin1String(box))->isChecked(), setting == 1);
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("Option2"))->isChecked());
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstClient"));
    QCOMPARE(list->currentRow(), 3);
    QCOMPARE(list->item(6)->text(), QStringLiteral("  Horizontal line "));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("txtCustomChar"))->text(), QStringLiteral("::"));
    // Each box flipped, "&Export" stores what they show; the custom separator loses its spaces.
    for (const char *box : {"chkOnlyVisibleFields", "Check1", "Check2"})
        dialog.findChild<QCheckBox *>(QLatin1String(box))->click();
    dialog.findChild<QRadioButton *>(QStringLiteral("Option1"))->setChecked(true);
    list->setCurrentRow(5);
    dialog.findChild<QLineEdit *>(QStringLiteral("txtCustomChar"))->setText(QStringLiteral("  ; "));
    App().DialogAccepted = 0;
    dialog.findChild<QPushButton *>(QStringLiteral("cmdAccept"))->click();
    QCOMPARE(App().DialogAccepted, qint16(1));
    QCOMPARE(int(s.ExportVisibleColumnsOnly), 1 - setting);
    QCOMPARE(int(s.ExportSelectedRowsOnly), 1 - setting);
    QCOMPARE(int(s.ExportPageBreak), 1 - setting);
    QCOMPARE(int(s.ExportAllOnOneLine), 0);
    QCOMPARE(int(s.ExportSeparatorChoice), 5);
    QCOMPARE(s.ExportCustomSeparator, QStringLiteral(";"));
}

void TestExportWindows::cancelKeepsTheSettings()
{
    Settings &s = App().settings;
    s.ExportSelectedRowsOnly = 1;
    frmExport dialog(s);
    dialog.findChild<QCheckBox *>(QStringLiteral("Check2"))->click();
    dialog.findChild<QLineEdit *>(QStringLiteral("txtCustomChar"))->setText(QStringLiteral("x"));
    dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    QCOMPARE(int(s.ExportSelectedRowsOnly), 1);
    QVERIFY(s.ExportCustomSeparator.isEmpty());
}

void TestExportWindows::enterInTheListKeepsTheSeparatorOnly()
{
    frmTBLchild *child = OpenTable();
    QVERIFY(child);
    OnNextDialog([](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstClient"));
        list->setFocus();
        list->setCurrentRow(4);
        QTest::keyClick(list, Qt::Key_Return);
    });
    m_main->findChild<QAction *>(QStringLiteral("MenuEdit_Export"))->trigger();
    QCOMPARE(int(App().settings.ExportSeparatorChoice), 4);
    QVERIFY(m_dialogs->requests.isEmpty()); // nothing exported, no file asked for
}

void TestExportWindows::exportsSelectedRowsInTheirOrder()
{
    frmTBLchild *child = OpenTable();
    TableGrid *grid = child->Grid();
    for (int row : {2, 0})
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Settings &s = App().settings;
    s.ExportSelectedRowsOnly = 1;
    s.ExportAllOnOneLine = 1;
    s.ExportSeparatorChoice = 1;
    const QString out = m_dir.filePath(QStringLiteral("rows.txt"));
    m_dialogs->answers = {{true, {out}}};
    OnNextDialog([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdAccept"))->click(); });
    m_main->findChild<QAction *>(QStringLiteral("MenuEdit_Export"))->trigger();
    QCOMPARE(m_dialogs->requests.size(), 1);
    QVERIFY(m_dialogs->requests.first().save);
    QCOMPARE(m_dialogs->requests.first().fileName, m_dir.filePath(QStringLiteral("Table_Export.txt")));
    QCOMPARE(ReadAll(out), QByteArray("r2,n2\r\nr0,n0\r\n"));
    QCOMPARE(App().TextExportPath, out);
    QVERIFY(m_messages->shown.isEmpty());
}

void TestExportWindows::exportOfAllRowsSelectsThem()
{
    frmTBLchild *child = OpenTable();
    child->Grid()->SetColumnHidden(1, true);
    Settings &s = App().settings;
    s.ExportSelectedRowsOnly = 0;
    s.ExportVisibleColumnsOnly = 1;
    s.ExportAllOnOneLine = 0;
    s.ExportPageBreak = 1;
    const QString out = m_dir.filePath(QStringLiteral("all.txt"));
    m_dialogs->answers = {{true, {out}}};
    OnNextDialog([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdAccept"))->click(); });
    m_main->findChild<QAction *>(QStringLiteral("MenuEdit_Export"))->trigger();
    QCOMPARE(ReadAll(out), QByteArray("r0\r\n\fr1\r\n\fr2\r\n\fr3\r\n\f"));
    QCOMPARE(child->Grid()->SelectedRowCount(), qint64(4));
}

void TestExportWindows::failedExportKeepsTheOldFile()
{
    OpenTable();
    const QString blocker = m_dir.filePath(QStringLiteral("plain file"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    m_dialogs->answers = {{true, {blocker + QStringLiteral("/x.txt")}}};
    OnNextDialog([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdAccept"))->click(); });
    m_main->findChild<QAction *>(QStringLiteral("MenuEdit_Export"))->trigger();
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->shown.first().text.startsWith(QStringLiteral("Cannot save this file :")));
    QVERIFY(!m_messages->shown.first().text.contains(QStringLiteral("(unknown)")));
    QCOMPARE(ReadAll(blocker), QByteArray("old"));
}

void TestExportWindows::databaseAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("yes, a file chosen") << int(MessageButton::Yes) << true;
    QTest::newRow("yes, the choice cancelled") << int(MessageButton::Yes) << false;
    QTest::newRow("no") << int(MessageButton::No) << false;
}

void TestExportWindows::databaseAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, chosen);
    frmTBLchild *child = OpenTable();
    const QString out = m_dir.filePath(QStringLiteral("chosen.dbf"));
    QFile::remove(out);
    if (chosen)
        m_dialogs->answers = {{true, {out}}};
    m_messages->Answer(static_cast<MessageButton>(answer));
    m_main->findChild<QAction *>(QStringLiteral("MenuEdit_SaveToDb"))->trigger();
    QCOMPARE(m_messages->shown.size(), 1);
    const MessageRequest &box = m_messages->shown.first();
    QCOMPARE(box.icon, MessageIcon::Question);
    QCOMPARE(box.buttons, MessageButton::Yes | MessageButton::No);
    QCOMPARE(box.text, QStringLiteral("This option is only suitable is no cell contains more than one line of text."
                                      "\r\n\r\nIf this is the case, save the table as an RTF text table. Continue now?"));
    const bool asked = answer == int(MessageButton::Yes);
    QCOMPARE(m_dialogs->requests.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_dialogs->requests.first().fileName, m_dir.filePath(QStringLiteral("people.dbf")));
        QCOMPARE(m_dialogs->requests.first().nameFilters.first(), QStringLiteral("Databases (*.dbf)"));
    }
    QCOMPARE(QFile::exists(out), chosen);
    if (chosen) {
        const QByteArray bytes = ReadAll(out);
        QCOMPARE(bytes.at(0), '\3');
        QCOMPARE(static_cast<unsigned char>(bytes.at(4)), 4); // four records
        QCOMPARE(bytes.at(bytes.size() - 1), '\x1A');
    }
    QVERIFY(!child->Table()->TableModified);
}

void TestExportWindows::rtfTextTableGoesIntoTheJotter_data()
{
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<bool>("visibleOnly");
    QTest::addColumn<QStringList>("firstColumn"); // of the text table
    QTest::addColumn<int>("columns");

    QTest::newRow("selected rows in their order, visible columns")
        << true << true << QStringList{QStringLiteral("r3"), QStringLiteral("r1")} << 1;
    QTest::newRow("all rows, all columns") << false << false
                                           << QStringList{QStringLiteral("r0"), QStringLiteral("r1"),
                                                          QStringLiteral("r2"), QStringLiteral("r3")}
                                           << 2;
}

void TestExportWindows::rtfTextTableGoesIntoTheJotter()
{
    QFETCH(bool, selectedOnly);
    QFETCH(bool, visibleOnly);
    QFETCH(QStringList, firstColumn);
    QFETCH(int, columns);

    frmTBLchild *child = OpenTable();
    TableGrid *grid = child->Grid();
    grid->SetColumnHidden(1, true);
    for (int row : {3, 1})
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Settings &s = App().settings;
    s.ExportSelectedRowsOnly = selectedOnly ? 1 : 0;
    s.ExportVisibleColumnsOnly = visibleOnly ? 1 : 0;
    App().jotter.JotterPath = QStringLiteral("Untitled.rtf");

    OnNextDialog([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdProceed"))->click(); });
    QStringList seen;
    int seenColumns = 0;
    int width = 0;
    bool altered = false;
    QString text;
    OnNextModal<frmJotter>([&](frmJotter *jotter) {
        TextControl &control = jotter->ThisTextCtrl();
        altered = jotter->JotterModified();
        text = control.Text();
        for (int row = 1; row <= control.TableRows(1); ++row)
            seen.append(control.TableCellText(1, row, 1));
        seenColumns = control.TableColumns(1);
        width = control.TableCellAttribute(1, 1, seenColumns, TextTables::Width);
        m_messages->Answer(MessageButton::No); // closing asks: the text is altered
        jotter->close();
    });
    m_main->findChild<QAction *>(QStringLiteral("MenuEdit_SaveToRTF_Table"))->trigger();
    QCOMPARE(seen, firstColumn);
    QCOMPARE(seenColumns, columns);
    QCOMPARE(width, 2000);
    QVERIFY(altered);
    QVERIFY(text.startsWith(QStringLiteral("\n"))); // an empty text: a line break, then the table
    QCOMPARE(m_messages->shown.size(), 1);
    // All rows taken: all rows are shown selected.
    QCOMPARE(grid->SelectedRowCount(), qint64(selectedOnly ? 2 : 4));
}

void TestExportWindows::rtfDialogFlipsAtOnceAndCancelKeepsFlips()
{
    Settings &s = App().settings;
    s.ExportSelectedRowsOnly = 1;
    s.ExportVisibleColumnsOnly = 1;
    frmRTFexport dialog(s);
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("chkSelectedRows"))->isChecked());
    dialog.findChild<QCheckBox *>(QStringLiteral("chkOnlyVisible"))->click();
    QCOMPARE(s.ExportVisibleColumnsOnly, qint16(0));
    QCOMPARE(s.ExportSelectedRowsOnly, qint16(1));
    App().DialogAccepted = 1;
    dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    QCOMPARE(App().DialogAccepted, qint16(0));
    QCOMPARE(s.ExportVisibleColumnsOnly, qint16(0));
    QCOMPARE(s.ExportSelectedRowsOnly, qint16(1));

    // Cancelled: no jotter opens and no message shows.
    frmTBLchild *child = OpenTable();
    Q_UNUSED(child);
    OnNextDialog([](QDialog *shown) { shown->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); });
    m_main->findChild<QAction *>(QStringLiteral("MenuEdit_SaveToRTF_Table"))->trigger();
    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestExportWindows::bigTextTableAsksFirst_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("question"); // for 2001 rows

    const QString table = QStringLiteral("This makes a text table of 2001 rows; the jotter will be slow. Go on?");
    const QString column =
        QStringLiteral("This copies a column of 2001 rows into the jotter; the jotter will be slow. Go on?");
    QTest::newRow("text table, 2000 rows: no question")
        << QStringLiteral("MenuEdit_SaveToRTF_Table") << 2000 << int(MessageButton::No) << true << table;
    QTest::newRow("text table, 2001 rows, No")
        << QStringLiteral("MenuEdit_SaveToRTF_Table") << 2001 << int(MessageButton::No) << false << table;
    QTest::newRow("text table, 2001 rows, Yes")
        << QStringLiteral("MenuEdit_SaveToRTF_Table") << 2001 << int(MessageButton::Yes) << true << table;
    QTest::newRow("column, 2000 rows: no question")
        << QStringLiteral("MenuEdit_HeadClick") << 2000 << int(MessageButton::No) << true << column;
    QTest::newRow("column, 2001 rows, No")
        << QStringLiteral("MenuEdit_HeadClick") << 2001 << int(MessageButton::No) << false << column;
    QTest::newRow("column, 2001 rows, Yes")
        << QStringLiteral("MenuEdit_HeadClick") << 2001 << int(MessageButton::Yes) << true << column;
}

void TestExportWindows::bigTextTableAsksFirst()
{
    QFETCH(QString, action);
    QFETCH(int, rows);
    QFETCH(int, answer);
    QFETCH(bool, made);
    QFETCH(QString, question);

    const QString path = m_dir.filePath(QStringLiteral("big.tbx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(";\r\n!16777215\r\n!Verdana\r\n!9\r\n!1\r\n!1\r\n!Name\r\n");
    for (int r = 0; r < rows; ++r)
        file.write("@row\r\n@col\r\nr" + QByteArray::number(r) + "\r\n");
    file.close();
    App().fileChoice.ChosenFiles = {path};
    TableCommands::OpenTables(true, false);
    App().settings.ExportSelectedRowsOnly = 0;
    App().settings.ExportVisibleColumnsOnly = 0;
    TableGrid *grid = m_main->ActiveTableWindow()->Grid();
    const bool table = action == QStringLiteral("MenuEdit_SaveToRTF_Table");
    if (table)
        OnNextDialog([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdProceed"))->click(); });
    else
        grid->selectColumn(0);

    m_messages->Answer(MessageButton(answer));
    const QString text = JotterTextAfter(action.toLatin1().constData());
    QCOMPARE(text != QStringLiteral("(no jotter)"), made);
    if (!table && made)
        QVERIFY(text.endsWith(QStringLiteral("r") + QString::number(rows - 1) + QStringLiteral("\n")));
    // The question comes first; closing the altered jotter asks its own.
    const QStringList asked = m_messages->TextsShown();
    QCOMPARE(asked.value(0) == question, rows > 2000);
    QCOMPARE(asked.count(question), rows > 2000 ? 1 : 0);
    // The text table takes every row and shows them selected, only once it is made.
    if (table)
        QCOMPARE(grid->SelectedRowCount(), made ? qint64(rows) : qint64(0));
}

void TestExportWindows::columnCopyGoesIntoTheJotter_data()
{
    QTest::addColumn<int>("column"); // -1: no heading clicked
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");

    QTest::newRow("no column selected")
        << -1 << QStringLiteral("(no jotter)")
        << QStringLiteral("You must first select a column before using this option.\r\n\r\n"
                          "Click on a column heading to select\r\n");
    // Spaces stay; each cell is one line.
    QTest::newRow("the second column") << 1 << QStringLiteral(" n0 \n n1 \n n2 \n n3 \n") << QString();
}

void TestExportWindows::columnCopyGoesIntoTheJotter()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, warning);

    frmTBLchild *child = OpenTable();
    if (column >= 0)
        Act(child->Grid(), QStringLiteral("col ") + QString::number(column));
    QCOMPARE(JotterTextAfter("MenuEdit_HeadClick"), text);
    QCOMPARE(m_messages->TextsShown(), warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(App().jotter.JotterHandOver, qint16(0)); // taken by the jotter, or never set
}

void TestExportWindows::columnTooLongForTheJotterIsRefused()
{
    // Some 1.6 million lines would take the jotter's layout past its reach.
    constexpr int rows = 1600000;
    frmTBLchild *child = OpenTable(rows);
    QCOMPARE(child->Table()->TableRowCount, qint64(rows));
    Act(child->Grid(), QStringLiteral("col 0"));
    m_messages->Answer(MessageButton::Yes); // go on despite the size
    QCOMPARE(JotterTextAfter("MenuEdit_HeadClick"), QStringLiteral("(no jotter)"));
    QCOMPARE(m_messages->TextsShown().size(), 2);
    QCOMPARE(m_messages->TextsShown().at(1), TooLongForJotterText(rows));
    QCOMPARE(App().jotter.JotterHandOver, qint16(0));
}

void TestExportWindows::rowsCopyGoesIntoTheJotter_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("rowTitles");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("cancelled") << false << false << false << QStringLiteral("(no jotter)");
    // Rows in the order selected: 4 before 2.
    QTest::newRow("plain") << true << false << false << QStringLiteral("r3\n n3 \n\nr1\n n1 \n\n");
    QTest::newRow("row titles") << true << true << false
                                << QStringLiteral("\nRow 4: \nr3\n n3 \n\n\nRow 2: \nr1\n n1 \n\n");
    QTest::newRow("separator") << true << false << true
                               << QStringLiteral("r3\n n3 \n\n-- + -- + -- + -- + -- + -- + -- + -- + -- + -- + -- "
                                                 "+ -- + --\n\nr1\n n1 \n\n-- + -- + -- + -- + -- + -- + -- + -- "
                                                 "+ -- + -- + -- + -- + --\n\n");
}

void TestExportWindows::rowsCopyGoesIntoTheJotter()
{
    QFETCH(bool, accept);
    QFETCH(bool, rowTitles);
    QFETCH(bool, separator);
    QFETCH(QString, text);

    frmTBLchild *child = OpenTable();
    TableGrid *grid = child->Grid();
    for (int row : {3, 1})
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    App().copyRows.CopyRowsColumnTitles = 1; // the dialog's boxes decide
    OnNextDialog([&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Exporting selected rows"));
        QVERIFY(dialog->findChild<QCheckBox *>(QStringLiteral("chkColumns"))->isChecked());
        dialog->findChild<QCheckBox *>(QStringLiteral("chkColumns"))->setChecked(false);
        dialog->findChild<QCheckBox *>(QStringLiteral("chkRows"))->setChecked(rowTitles);
        dialog->findChild<QCheckBox *>(QStringLiteral("chkUseRowSeparatorInText"))->setChecked(separator);
        dialog->findChild<QPushButton *>(QLatin1String(accept ? "cmdAccept" : "cmdCancel"))->click();
    });
    QCOMPARE(JotterTextAfter("MenuEdit_SelRows"), text);
    // Export stores the boxes; Cancel keeps what was there.
    QCOMPARE(App().copyRows.CopyRowsColumnTitles, qint16(accept ? 0 : 1));
    QCOMPARE(App().settings.CopyRowsSeparator, qint16(accept && separator ? 1 : 0));
}

QTEST_MAIN(TestExportWindows)
#include "tst_exportwindows.moc"
