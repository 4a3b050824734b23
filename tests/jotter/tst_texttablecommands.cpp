#include "appstate.h"
#include "frmdelimdb.h"
#include "frmimportdelimdb.h"
#include "frmtabledlg.h"
#include "frmtableposition.h"
#include "nextmodal.h"
#include "recordingmessenger.h"
#include "scriptedfiledialogs.h"
#include "tablepropertiesdialog.h"
#include "textcontrol.h"
#include "texttablecommands.h"
#include "texttables.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

/*
 * The jotter's table menu items: the table each one works on, the messages
 * away from a table, the dialogs they open and the import's file.
 */

namespace {

// Some text with a 2 x 2 table holding "a" in cell (1, 1).
int TextWithTable(TextControl &control)
{
    control.SetText(QStringLiteral("above\nbelow"));
    control.SetSelStart(6);
    const int id = control.TableInsert(2, 2);
    control.SetTableCellText(id, 1, 1, QStringLiteral("a"));
    control.document()->setModified(false);
    return id;
}

QPushButton *Button(const QWidget &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TstTextTableCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editTable_data();
    void editTable();
    void alterParamsAwayFromTables();
    void alterParams_data();
    void alterParams();
    void insertTable_data();
    void insertTable();
    void importReadsTheChosenFile();
    void importWithoutAFile_data();
    void importWithoutAFile();
    void convertTakesTheTableAtTheCaret();

private:
    RecordingMessenger *m_messages = nullptr;
    ScriptedFileDialogs *m_files = nullptr;
};

void TstTextTableCommands::init()
{
    ResetApp();
    m_messages = new RecordingMessenger;
    m_files = new ScriptedFileDialogs;
    App().settings.UseCommonFileDialog = 1; // these cases script the common dialog
}

void TstTextTableCommands::cleanup()
{
    delete m_files;
    m_files = nullptr;
    delete m_messages;
    m_messages = nullptr;
}

void TstTextTableCommands::editTable_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("opens");
    QTest::newRow("outside") << QStringLiteral("outside") << false;
    QTest::newRow("several cells") << QStringLiteral("cells") << false;
    QTest::newRow("in a cell") << QStringLiteral("cell") << true;
}

void TstTextTableCommands::editTable()
{
    QFETCH(QString, where);
    QFETCH(bool, opens);
    TextControl control;
    const int id = TextWithTable(control);
    if (where == QLatin1String("outside")) {
        control.SetSelStart(0);
    } else {
        control.SetSelStart(control.TableCellStart(id, 1, 1));
        if (where == QLatin1String("cells"))
            control.SetSelLength(control.TableCellStart(id, 2, 2) - control.SelStart());
    }
    auto opened = std::make_shared<bool>(false);
    if (opens) {
        OnNextModal<TablePropertiesDialog>([opened](TablePropertiesDialog *dialog) {
            *opened = true;
            dialog->reject();
        });
    }
    EditTableCommand(control, nullptr);
    QCOMPARE(*opened, opens);
    if (opens) {
        QVERIFY(m_messages->shown.isEmpty());
        return;
    }
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.at(0).icon, MessageIcon::Warning);
    QCOMPARE(m_messages->shown.at(0).text,
             QStringLiteral("Cursor not within a table or more than one cell is selected."));
}

void TstTextTableCommands::alterParamsAwayFromTables()
{
    TextControl control;
    TextWithTable(control);
    control.SetSelStart(2);
    App().jotter.TextTableId = 5;
    AlterTableParamsCommand(control, nullptr);
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.at(0).icon, MessageIcon::Warning);
    QCOMPARE(m_messages->shown.at(0).text, QStringLiteral("Text cursor not positioned within a table !"));
    QCOMPARE(App().jotter.TextTableId, qint16(5)); // nothing opened, nothing taken
}

void TstTextTableCommands::alterParams_data()
{
    QTest::addColumn<bool>("severalCells");
    QTest::addColumn<int>("tableId");
    QTest::newRow("the caret in a cell") << false << 1;
    QTest::newRow("several cells: rows to delete") << true << 0;
}

void TstTextTableCommands::alterParams()
{
    QFETCH(bool, severalCells);
    QFETCH(int, tableId);
    TextControl control;
    const int id = TextWithTable(control);
    control.SetSelStart(control.TableCellStart(id, 1, 2));
    if (severalCells)
        control.SetSelLength(control.TableCellStart(id, 2, 2) - control.SelStart());
    auto okEnabled = std::make_shared<int>(-1);
    OnNextModal<frmTablePosition>([okEnabled](frmTablePosition *dialog) {
        *okEnabled = Button(*dialog, "btnOk")->isEnabled() ? 1 : 0;
        dialog->reject();
    });
    AlterTableParamsCommand(control, nullptr);
    QCOMPARE(App().jotter.TextTableId, qint16(tableId));
    QCOMPARE(*okEnabled, tableId != 0 ? 1 : 0);
    QVERIFY(m_messages->shown.isEmpty());
}

void TstTextTableCommands::insertTable_data()
{
    QTest::addColumn<bool>("caretInTable");
    QTest::addColumn<int>("tables");
    QTest::newRow("after the text") << false << 2;
    QTest::newRow("inside a table") << true << 1;
}

void TstTextTableCommands::insertTable()
{
    QFETCH(bool, caretInTable);
    QFETCH(int, tables);
    App().settings.TextTableBorderWidth = 15;
    TextControl control;
    const int id = TextWithTable(control);
    control.SetSelStart(caretInTable ? control.TableCellStart(id, 2, 1) : int(control.Text().size()));
    auto idWhenShown = std::make_shared<int>(-1);
    OnNextModal<frmTableDlg>([idWhenShown](frmTableDlg *dialog) {
        *idWhenShown = App().jotter.TextTableId;
        Button(*dialog, "btnOk")->click();
    });
    InsertTableCommand(control, nullptr);
    QCOMPARE(*idWhenShown, caretInTable ? id : 0);
    QCOMPARE(int(TextTables::Tables(*control.document()).size()), tables);
    QCOMPARE(App().jotter.TextTableId, qint16(caretInTable ? id : 2));
    QCOMPARE(m_messages->shown.size(), caretInTable ? 1 : 0);
}

void TstTextTableCommands::importReadsTheChosenFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.dtx"));
    // Windows-1252 with mixed line ends and none at the end.
    QVERIFY(WriteAll(path, "\"Jos\xE9\",\"Lyon\"\r\"Ann\",31\n\"Bob\",\"Rome\"\r\n\"Cy\",7"));
    m_files->answers.append({true, {path}});
    TextControl control;
    auto boxText = std::make_shared<QString>();
    auto delimiter = std::make_shared<QString>();
    OnNextModal<frmImportDelimDb>([this, boxText, delimiter](frmImportDelimDb *dialog) {
        *boxText = dialog->TextBox()->toPlainText();
        *delimiter = dialog->findChild<QLineEdit *>(QStringLiteral("txtDelimiterCharacter"))->text();
        m_messages->Answer(MessageButton::Yes);
        Button(*dialog, "cmdProceed")->click();
    });
    ImportDelimitedCommand(control, nullptr);
    QCOMPARE(m_files->requests.size(), 1);
    const FileDialogRequest &request = m_files->requests.at(0);
    QCOMPARE(request.title, QStringLiteral("Get delimited text file from disk"));
    QCOMPARE(request.nameFilters,
             (QStringList{QStringLiteral("Delimited text files (*.dtx)"), QStringLiteral("All files (*)")}));
    QVERIFY(!request.save);
    QCOMPARE(*boxText, QStringLiteral("\"Jos\u00E9\",\"Lyon\"\n\"Ann\",31\n\"Bob\",\"Rome\"\n\"Cy\",7\n"));
    QCOMPARE(*delimiter, QStringLiteral("\""));
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->shown.at(0).text.startsWith(QStringLiteral("The input text contains 4 lines with 2 columns.")));
    QCOMPARE(control.TableRows(1), 4);
    QCOMPARE(control.TableCellText(1, 1, 1), QStringLiteral("Jos\u00E9"));
    QCOMPARE(control.TableCellText(1, 2, 2), QStringLiteral("31"));
    QCOMPARE(control.TableCellText(1, 4, 2), QStringLiteral("7"));
    QVERIFY(control.document()->isModified());
}

void TstTextTableCommands::importWithoutAFile_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << false << QString();
    QTest::newRow("unreadable") << true << QStringLiteral("Error reading this file :\r\n\r\n%1\r\n");
}

void TstTextTableCommands::importWithoutAFile()
{
    QFETCH(bool, chosen);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing.dtx"));
    if (chosen)
        m_files->answers.append({true, {path}});
    TextControl control;
    auto boxText = std::make_shared<QString>(QStringLiteral("(not shown)"));
    OnNextModal<frmImportDelimDb>([boxText](frmImportDelimDb *dialog) {
        *boxText = dialog->TextBox()->toPlainText();
        dialog->reject();
    });
    ImportDelimitedCommand(control, nullptr);
    QCOMPARE(*boxText, QString());
    if (message.isEmpty()) {
        QVERIFY(m_messages->shown.isEmpty());
    } else {
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown.at(0).text, message.arg(path));
    }
    QVERIFY(!control.document()->isModified());
}

void TstTextTableCommands::convertTakesTheTableAtTheCaret()
{
    TextControl control;
    TextWithTable(control);
    control.SetSelStart(int(control.Text().size()));
    const int second = control.TableInsert(1, 2);
    QCOMPARE(second, 2);
    control.SetTableCellText(second, 1, 1, QStringLiteral("x"));
    control.SetTableCellText(second, 1, 2, QStringLiteral("y"));
    control.SetSelStart(control.TableCellStart(second, 1, 2));
    App().jotter.TextTableId = 9;
    OnNextModal<frmDelimDb>([](frmDelimDb *dialog) { dialog->Proceed(); });
    ConvertToDelimitedCommand(control, nullptr);
    QCOMPARE(App().jotter.TextTableId, qint16(second));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("|x|,|y|\r\n"));
    QCOMPARE(m_messages->shown.size(), 1);
}

QTEST_MAIN(TstTextTableCommands)
#include "tst_texttablecommands.moc"
