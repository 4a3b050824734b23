#include "appstate.h"
#include "colourcode.h"
#include "frmtabledlg.h"
#include "frmtableposition.h"
#include "recordingmessenger.h"
#include "scriptedcolourdialogs.h"
#include "textcontrol.h"
#include "texttablebuild.h"
#include "texttablecolours.h"
#include "texttables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>

/*
 * The windows "Create a table" and "Alter table parameters": what they show
 * on opening, the settings they write back, their buttons and keys, and
 * their answers to values no table takes.
 */

namespace {

template <typename T> T *Child(const QWidget &window, const char *name)
{
    T *child = window.findChild<T *>(QLatin1String(name));
    if (!child)
        qWarning("no %s", name);
    return child;
}

QPushButton *Button(const QWidget &window, const char *name)
{
    return Child<QPushButton>(window, name);
}

int ColourShown(const QWidget &window, const char *name)
{
    return ColourCode::Of(Child<QLabel>(window, name)->palette().color(QPalette::Window));
}

void Shoot(QWidget &window, const QString &name)
{
    const QString shots = qEnvironmentVariable("LATTICA_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(window.grab().save(QDir(shots).filePath(name)));
}

// Types @p text into the edit box of @p list in place of what it held.
void TypeInto(QComboBox *list, const QString &text)
{
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
}

// A 3 x 3 table of 1000-twip cells from 100 in text; the caret in cell (2, 3).
int TableForParams(TextControl &control)
{
    control.SetText(QStringLiteral("above\nbelow"));
    control.SetSelStart(6);
    NewTextTable look;
    look.rows = 3;
    look.columns = 3;
    look.cellWidth = 1000;
    look.leftMargin = 100;
    look.borderWidth = 30;
    look.textOffset = 45;
    const int id = InsertTextTable(control, look);
    control.SetTableCellAttribute(id, 2, 3, TextTables::Background, 0x00FF80);
    control.SetTableCellAttribute(id, 3, 2, TextTables::Width, 1500);
    control.SetSelStart(control.TableCellStart(id, 2, 3));
    control.document()->setModified(false);
    App().jotter.TextTableId = qint16(id);
    return id;
}

} // namespace

class TstTextTableDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createOpens();
    void createWritesSettingsBack();
    void createColours_data();
    void createColours();
    void createInserts();
    void createRefusedInsideATable();
    void createNamesBadValues_data();
    void createNamesBadValues();
    void createKeys_data();
    void createKeys();

    void alterOpens();
    void alterWithSeveralCellsSelected();
    void alterTicksGoTogether();
    void alterApplies();
    void alterNamesBadValues();
    void alterColour();
    void alterCentres();
    void alterDeletesRows_data();
    void alterDeletesRows();
    void alterPlacement();
    void alterEscapeDoesNothing();

private:
    RecordingMessenger *m_messages = nullptr;
    ScriptedColourDialogs *m_colours = nullptr;
};

void TstTextTableDialogs::init()
{
    ResetApp();
    m_messages = new RecordingMessenger;
    m_colours = new ScriptedColourDialogs;
}

void TstTextTableDialogs::cleanup()
{
    delete m_colours;
    m_colours = nullptr;
    delete m_messages;
    m_messages = nullptr;
}

void TstTextTableDialogs::createOpens()
{
    Settings &settings = App().settings;
    settings.TextTableLeftMargin = 999;
    settings.TextTableBorderWidth = 20;
    settings.TextTableTextOffset = 70;
    settings.TextTableFirstLineDark = 1;
    settings.TextTableFirstLineBackColour = 0x400000;
    settings.TextTableFirstLineTextColour = 0; // never chosen
    settings.TextTableAlternateColour = 0xF0F0F0;
    TextControl control;
    frmTableDlg dialog(control);
    QCOMPARE(settings.TextTableLeftMargin, 200);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmTableDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create a table"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(dialog.font().family(), QStringLiteral("Cambria"));
    QCOMPARE(dialog.font().pointSizeF(), 10.5);

    struct List { const char *name; int entries; QString first; QString last; QString start; };
    const List lists[] = {
        {"cboRows", 128, QStringLiteral("1"), QStringLiteral("128"), QStringLiteral("4")},
        {"cboColumns", 16, QStringLiteral("1"), QStringLiteral("16"), QStringLiteral("2")},
        {"cboCellWidth", 16, QStringLiteral("600"), QStringLiteral("3600"), QStringLiteral("1800")},
        {"cboCellBorderWidth", 128, QStringLiteral("1"), QStringLiteral("128"), QStringLiteral("20")},
        {"cboCellTextGap", 160, QStringLiteral("1"), QStringLiteral("160"), QStringLiteral("70")},
    };
    for (const List &list : lists) {
        auto *box = Child<QComboBox>(dialog, list.name);
        QVERIFY(box);
        QCOMPARE(box->count(), list.entries);
        QCOMPARE(box->itemText(0), list.first);
        QCOMPARE(box->itemText(box->count() - 1), list.last);
        QCOMPARE(box->currentText(), list.start);
        QCOMPARE(box->font().family(), QStringLiteral("Segoe UI"));
        QCOMPARE(box->font().pointSizeF(), 9.75);
    }
    QCOMPARE(Child<QComboBox>(dialog, "cboCellWidth")->itemText(1), QStringLiteral("800"));
    QCOMPARE(Child<QLineEdit>(dialog, "TableLeftMarginText")->text(), QStringLiteral("200"));
    const std::pair<const char *, QString> labels[] = {
        {"Label1", QStringLiteral("Rows")},          {"Label2", QStringLiteral("Cols")},
        {"Label10", QStringLiteral("Column width")}, {"Label4", QStringLiteral("Cell border width")},
        {"Label3", QStringLiteral("Cell text offset")}, {"Label11", QStringLiteral("Left margin")},
    };
    for (const auto &[name, caption] : labels)
        QCOMPARE(Child<QLabel>(dialog, name)->text(), caption);
    QCOMPARE(Child<QCheckBox>(dialog, "chkTDB_FirstLineDark")->text(),
             QStringLiteral("&Display first line in a dark colour"));
    QVERIFY(Child<QCheckBox>(dialog, "chkTDB_FirstLineDark")->isChecked());
    QCOMPARE(Child<QCheckBox>(dialog, "chkTDB_AlternateLinesGrey")->text(),
             QStringLiteral("&Display alternate lines with different background"));
    QVERIFY(!Child<QCheckBox>(dialog, "chkTDB_AlternateLinesGrey")->isChecked());
    QCOMPARE(Button(dialog, "cmdGetFirstLineBackColour")->text(), QStringLiteral("Get &back colour"));
    QCOMPARE(Button(dialog, "cmdGetFirstLineForeColour")->text(), QStringLiteral("Get &fore colour"));
    QCOMPARE(Button(dialog, "cmdGetAlternateLinesColour")->text(), QStringLiteral("&Get colour"));
    QCOMPARE(Button(dialog, "btnOk")->text(), QStringLiteral("&Ok"));
    QVERIFY(Button(dialog, "btnOk")->isDefault());
    QCOMPARE(Button(dialog, "btnCancel")->text(), QStringLiteral("&Cancel"));
    QCOMPARE(ColourShown(dialog, "lblFirstLineBackColour"), 0x400000);
    QCOMPARE(ColourShown(dialog, "lblFirstLineForeColour"), 0xFFFFFF); // 0 shows as white
    QCOMPARE(ColourShown(dialog, "lblAlternateLinesColour"), 0xF0F0F0);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Shoot(dialog, QStringLiteral("frmTableDlg.png"));
    QCOMPARE(QApplication::focusWidget(), Child<QComboBox>(dialog, "cboRows"));
}

void TstTextTableDialogs::createWritesSettingsBack()
{
    Settings &settings = App().settings;
    settings.TextTableBorderWidth = 15;
    settings.TextTableTextOffset = 60;
    TextControl control;
    frmTableDlg dialog(control);
    TypeInto(Child<QComboBox>(dialog, "cboCellBorderWidth"), QStringLiteral("45"));
    QCOMPARE(settings.TextTableBorderWidth, 45);
    Child<QComboBox>(dialog, "cboCellTextGap")->setCurrentIndex(99); // chosen from the list
    QCOMPARE(settings.TextTableTextOffset, qint16(100));
    auto *margin = Child<QLineEdit>(dialog, "TableLeftMarginText");
    margin->selectAll();
    QTest::keyClicks(margin, QStringLiteral("720"));
    QCOMPARE(settings.TextTableLeftMargin, qint16(720));
    // A value no table takes (pasted in) is not stored.
    Child<QComboBox>(dialog, "cboCellBorderWidth")->setEditText(QStringLiteral("99999"));
    QCOMPARE(settings.TextTableBorderWidth, 45);
    QTest::mouseClick(Child<QCheckBox>(dialog, "chkTDB_FirstLineDark"), Qt::LeftButton);
    QCOMPARE(settings.TextTableFirstLineDark, qint16(1));
    QTest::mouseClick(Child<QCheckBox>(dialog, "chkTDB_AlternateLinesGrey"), Qt::LeftButton);
    QCOMPARE(settings.TextTableAlternateLines, qint16(1));
    QTest::mouseClick(Child<QCheckBox>(dialog, "chkTDB_AlternateLinesGrey"), Qt::LeftButton);
    QCOMPARE(settings.TextTableAlternateLines, qint16(0));
    // Cancel inserts nothing, and the settings stay as changed.
    Button(dialog, "btnCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(TextTables::Tables(*control.document()).size(), 0);
    QCOMPARE(settings.TextTableBorderWidth, 45);
}

void TstTextTableDialogs::createColours_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<int>("stored");  // the setting before
    QTest::addColumn<int>("initial"); // what the colour dialog starts from
    QTest::newRow("first line back") << QByteArray("cmdGetFirstLineBackColour")
                                     << QByteArray("lblFirstLineBackColour") << 0 << TextTableColours::DarkGrey;
    QTest::newRow("first line fore") << QByteArray("cmdGetFirstLineForeColour")
                                     << QByteArray("lblFirstLineForeColour") << 0x0000FF << 0x0000FF;
    QTest::newRow("alternate lines") << QByteArray("cmdGetAlternateLinesColour")
                                     << QByteArray("lblAlternateLinesColour") << 0 << TextTableColours::LightGrey;
}

void TstTextTableDialogs::createColours()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, label);
    QFETCH(int, stored);
    QFETCH(int, initial);
    Settings &settings = App().settings;
    qint32 *setting = button.contains("Back")   ? &settings.TextTableFirstLineBackColour
                      : button.contains("Fore") ? &settings.TextTableFirstLineTextColour
                                                : &settings.TextTableAlternateColour;
    *setting = stored;
    TextControl control;
    frmTableDlg dialog(control);
    // Cancelled: the colour stays.
    Button(dialog, button.constData())->click();
    QCOMPARE(m_colours->initials.size(), 1);
    QCOMPARE(ColourCode::Of(m_colours->initials.at(0)), initial);
    QCOMPARE(*setting, stored);
    QCOMPARE(ColourShown(dialog, label.constData()), initial);
    // Chosen: the setting and the sample take it.
    m_colours->answers.append({true, QColor(0x12, 0x34, 0x56)});
    Button(dialog, button.constData())->click();
    QCOMPARE(*setting, 0x563412);
    QCOMPARE(ColourShown(dialog, label.constData()), 0x563412);
}

void TstTextTableDialogs::createInserts()
{
    Settings &settings = App().settings;
    settings.TextTableBorderWidth = 15;
    settings.TextTableTextOffset = 60;
    settings.TextTableFirstLineDark = 1;
    settings.TextTableAlternateLines = 1;
    TextControl control;
    control.SetText(QStringLiteral("one\ntwo"));
    control.SetSelStart(4);
    frmTableDlg dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TypeInto(Child<QComboBox>(dialog, "cboRows"), QStringLiteral("3"));
    Child<QComboBox>(dialog, "cboColumns")->setCurrentIndex(2);
    TypeInto(Child<QComboBox>(dialog, "cboCellWidth"), QStringLiteral("1500 twips"));
    Button(dialog, "btnOk")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(App().jotter.TextTableId, qint16(1));
    QCOMPARE(control.TableRows(1), 3);
    QCOMPARE(control.TableColumns(1), 3);
    QCOMPARE(control.TableCellAttribute(1, 2, 3, TextTables::Position), 3200);
    QCOMPARE(control.TableCellAttribute(1, 2, 3, TextTables::Width), 1500);
    QCOMPARE(control.TableCellAttribute(1, 1, 1, TextTables::BorderWidth), 15);
    QCOMPARE(control.SelStart(), control.TableCellStart(1, 1, 1));
    QVERIFY(m_messages->shown.isEmpty());

    // What the user sees: the dark first row types white, the alternate rows are grey.
    QTest::keyClicks(&control, QStringLiteral("Name"));
    control.SetSelStart(control.TableCellStart(1, 2, 1));
    QTest::keyClicks(&control, QStringLiteral("Ann"));
    control.resize(640, 240);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    Shoot(control, QStringLiteral("inserted-table.png"));
}

void TstTextTableDialogs::createRefusedInsideATable()
{
    TextControl control;
    const int id = control.TableInsert(2, 2);
    control.SetSelStart(control.TableCellStart(id, 2, 1));
    control.document()->setModified(false);
    App().jotter.TextTableId = qint16(id);
    frmTableDlg dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Button(dialog, "btnOk")->click();
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.at(0).icon, MessageIcon::Warning);
    QCOMPARE(m_messages->shown.at(0).text,
             QStringLiteral("The text cursor is currently inside a table.\r\nMove it outside and try again."));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(TextTables::Tables(*control.document()).size(), 1);
    QVERIFY(!control.document()->isModified());
    QCOMPARE(App().jotter.TextTableId, qint16(id));
}

void TstTextTableDialogs::createNamesBadValues_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no rows") << QByteArray("cboRows") << QStringLiteral("none")
                             << QStringLiteral("A text table has 1 to 100000 rows and 1 to 64 columns, "
                                               "and at most 1000000 cells.");
    QTest::newRow("too many columns") << QByteArray("cboColumns") << QStringLiteral("80")
                                      << QStringLiteral("A text table has 1 to 100000 rows and 1 to 64 columns, "
                                                        "and at most 1000000 cells.");
    QTest::newRow("width") << QByteArray("cboCellWidth") << QStringLiteral("-5")
                           << QStringLiteral("The column width must lie between 1 and 31680.");
    QTest::newRow("border") << QByteArray("cboCellBorderWidth") << QStringLiteral("2000")
                            << QStringLiteral("The cell border width must lie between 0 and 1440.");
    QTest::newRow("margin") << QByteArray("TableLeftMarginText") << QStringLiteral("-1")
                            << QStringLiteral("The left margin must lie between 0 and 31680.");
}

void TstTextTableDialogs::createNamesBadValues()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    App().settings.TextTableBorderWidth = 15;
    App().settings.TextTableTextOffset = 60;
    TextControl control;
    frmTableDlg dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (auto *list = dialog.findChild<QComboBox *>(QLatin1String(box)))
        TypeInto(list, typed);
    else
        Child<QLineEdit>(dialog, box.constData())->setText(typed);
    Button(dialog, "btnOk")->click();
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.at(0).text, message);
    QVERIFY(dialog.isVisible()); // open for a better value
    QCOMPARE(TextTables::Tables(*control.document()).size(), 0);
    QVERIFY(!control.document()->isModified());
}

void TstTextTableDialogs::createKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("tables");
    QTest::newRow("Enter presses Ok") << int(Qt::Key_Return) << 1;
    QTest::newRow("Escape closes without a table") << int(Qt::Key_Escape) << 0;
}

void TstTextTableDialogs::createKeys()
{
    QFETCH(int, key);
    QFETCH(int, tables);
    App().settings.TextTableBorderWidth = 15;
    TextControl control;
    frmTableDlg dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(int(TextTables::Tables(*control.document()).size()), tables);
}

void TstTextTableDialogs::alterOpens()
{
    App().settings.TextTableBorderWidth = 77;
    TextControl control;
    TableForParams(control);
    frmTablePosition dialog(control);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmTablePosition"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Alter table parameters"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(Child<QComboBox>(dialog, "cboCellWidth")->count(), 16);
    QCOMPARE(Child<QComboBox>(dialog, "cboCellTextGap")->count(), 160);
    QCOMPARE(Child<QComboBox>(dialog, "cboCellBorderWidth")->count(), 128);
    // The table's own measures, not the settings'.
    QCOMPARE(Child<QComboBox>(dialog, "cboCellWidth")->currentText(), QStringLiteral("1500"));
    QCOMPARE(Child<QLineEdit>(dialog, "TableLeftMarginText")->text(), QStringLiteral("100"));
    QCOMPARE(Child<QComboBox>(dialog, "cboCellTextGap")->currentText(), QStringLiteral("45"));
    QCOMPARE(Child<QComboBox>(dialog, "cboCellBorderWidth")->currentText(), QStringLiteral("30"));
    QCOMPARE(Child<QLabel>(dialog, "lblCurrentColumn")->text(), QStringLiteral("3"));
    QCOMPARE(Child<QLabel>(dialog, "lblAllColumns")->text(), QStringLiteral("1: 1000; 2: 1000; 3: 1000; "));
    QCOMPARE(ColourShown(dialog, "lblBackgroundColour"), 0x00FF80);
    const std::pair<const char *, QString> captions[] = {
        {"Option2", QStringLiteral("Alter left margin")},
        {"Option3", QStringLiteral("Alter cell text offset")},
        {"Option4", QStringLiteral("Alter cell border width")},
        {"Option5", QStringLiteral("Alter only this column width")},
        {"Option1", QStringLiteral("Alter all column widths")},
        {"chkAlterColour", QStringLiteral("Alter background colour")},
        {"chkForEntireRow", QStringLiteral("Alter for entire row")},
        {"chkForEntireCol", QStringLiteral("Alter for entire column")},
    };
    for (const auto &[name, caption] : captions) {
        QCOMPARE(Child<QCheckBox>(dialog, name)->text(), caption);
        QVERIFY(!Child<QCheckBox>(dialog, name)->isChecked());
    }
    const std::pair<const char *, QString> labels[] = {
        {"Label10", QStringLiteral("Column width")},
        {"Label11", QStringLiteral("Left margin")},
        {"Label1", QStringLiteral("Cell text offset")},
        {"Label4", QStringLiteral("Border width")},
        {"Label2", QStringLiteral("To increase the vertical offset in a table, set the space")},
        {"Label3", QStringLiteral("before and after paragraphs via Ctrl-4 (Format paragraph)")},
        {"Label6", QStringLiteral("Current column of table")},
        {"Label5", QStringLiteral("Widths of all columns in current table")},
    };
    for (const auto &[name, caption] : labels)
        QCOMPARE(Child<QLabel>(dialog, name)->text(), caption);
    const std::pair<const char *, QString> buttons[] = {
        {"cmdBackgroundColour", QStringLiteral("&Get colour")}, {"btnOk", QStringLiteral("&Ok")},
        {"btnCancel", QStringLiteral("&Cancel")},               {"cmdCentre", QStringLiteral("C&entre table")},
        {"cmdTableDelLines", QStringLiteral("&Delete empty rows")},
    };
    for (const auto &[name, caption] : buttons)
        QCOMPARE(Button(dialog, name)->text(), caption);
    QVERIFY(!Button(dialog, "cmdTableDelLines")->isEnabled());
    QVERIFY(Button(dialog, "btnOk")->isDefault());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Shoot(dialog, QStringLiteral("frmTablePosition.png"));
}

void TstTextTableDialogs::alterWithSeveralCellsSelected()
{
    App().settings.TextTableBorderWidth = 77;
    TextControl control;
    const int id = TableForParams(control);
    control.SetSelStart(control.TableCellStart(id, 1, 1));
    control.SetSelLength(control.TableCellStart(id, 2, 2) - control.SelStart());
    QCOMPARE(control.TableAtInputPos(), 0);
    App().jotter.TextTableId = 0;
    frmTablePosition dialog(control);
    QVERIFY(!Button(dialog, "cmdBackgroundColour")->isEnabled());
    QVERIFY(!Button(dialog, "cmdCentre")->isEnabled());
    QVERIFY(!Button(dialog, "btnOk")->isEnabled());
    QVERIFY(Button(dialog, "cmdTableDelLines")->isEnabled());
    QVERIFY(Button(dialog, "cmdTableDelLines")->isDefault());
    QCOMPARE(Child<QComboBox>(dialog, "cboCellBorderWidth")->currentText(), QStringLiteral("77"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::focusWidget(), Button(dialog, "cmdTableDelLines"));
    Shoot(dialog, QStringLiteral("frmTablePosition-cells.png"));
}

void TstTextTableDialogs::alterTicksGoTogether()
{
    TextControl control;
    TableForParams(control);
    frmTablePosition dialog(control);
    auto *onlyThis = Child<QCheckBox>(dialog, "Option5");
    auto *all = Child<QCheckBox>(dialog, "Option1");
    QTest::mouseClick(onlyThis, Qt::LeftButton);
    QVERIFY(onlyThis->isChecked());
    QTest::mouseClick(all, Qt::LeftButton);
    QVERIFY(all->isChecked());
    QVERIFY(!onlyThis->isChecked());
    QTest::mouseClick(onlyThis, Qt::LeftButton);
    QVERIFY(!all->isChecked());
    QTest::mouseClick(onlyThis, Qt::LeftButton); // unticking ticks nothing else
    QVERIFY(!all->isChecked() && !onlyThis->isChecked());

    auto *colour = Child<QCheckBox>(dialog, "chkAlterColour");
    QTest::mouseClick(Child<QCheckBox>(dialog, "chkForEntireRow"), Qt::LeftButton);
    QVERIFY(colour->isChecked());
    QTest::mouseClick(colour, Qt::LeftButton);
    QVERIFY(!colour->isChecked());
    QTest::mouseClick(Child<QCheckBox>(dialog, "chkForEntireCol"), Qt::LeftButton);
    QVERIFY(colour->isChecked());
}

void TstTextTableDialogs::alterApplies()
{
    TextControl control;
    const int id = TableForParams(control);
    frmTablePosition dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(Child<QCheckBox>(dialog, "Option1"), Qt::LeftButton);
    QTest::mouseClick(Child<QCheckBox>(dialog, "Option2"), Qt::LeftButton);
    QTest::mouseClick(Child<QCheckBox>(dialog, "Option4"), Qt::LeftButton);
    TypeInto(Child<QComboBox>(dialog, "cboCellWidth"), QStringLiteral("1400"));
    Child<QLineEdit>(dialog, "TableLeftMarginText")->setText(QStringLiteral("300"));
    TypeInto(Child<QComboBox>(dialog, "cboCellBorderWidth"), QStringLiteral("60"));
    Button(dialog, "btnOk")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            QCOMPARE(control.TableCellAttribute(id, r, c, TextTables::Width), 1400);
            QCOMPARE(control.TableCellAttribute(id, r, c, TextTables::Position), 300 + (c - 1) * 1400);
            QCOMPARE(control.TableCellAttribute(id, r, c, TextTables::BorderWidth), 60);
            QCOMPARE(control.TableCellAttribute(id, r, c, TextTables::LeftOffset), 45); // not ticked
        }
    }
    QVERIFY(control.document()->isModified());
}

void TstTextTableDialogs::alterNamesBadValues()
{
    TextControl control;
    const int id = TableForParams(control);
    frmTablePosition dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(Child<QCheckBox>(dialog, "Option5"), Qt::LeftButton);
    TypeInto(Child<QComboBox>(dialog, "cboCellWidth"), QStringLiteral("0"));
    Button(dialog, "btnOk")->click();
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.at(0).text, QStringLiteral("The column width must lie between 1 and 31680."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(control.TableCellAttribute(id, 2, 3, TextTables::Width), 1000);
    QVERIFY(!control.document()->isModified());
}

void TstTextTableDialogs::alterColour()
{
    TextControl control;
    const int id = TableForParams(control);
    frmTablePosition dialog(control);
    Button(dialog, "cmdBackgroundColour")->click(); // cancelled
    QCOMPARE(ColourCode::Of(m_colours->initials.at(0)), 0x00FF80);
    QCOMPARE(ColourShown(dialog, "lblBackgroundColour"), 0x00FF80);
    m_colours->answers.append({true, QColor(0x80, 0x00, 0x40)});
    Button(dialog, "cmdBackgroundColour")->click();
    QCOMPARE(ColourShown(dialog, "lblBackgroundColour"), 0x400080);
    QTest::mouseClick(Child<QCheckBox>(dialog, "chkForEntireCol"), Qt::LeftButton);
    Button(dialog, "btnOk")->click();
    const int page = ColourCode::Of(control.BackColor());
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(control.TableCellAttribute(id, r, 3, TextTables::Background), 0x400080);
        QCOMPARE(control.TableCellAttribute(id, r, 2, TextTables::Background), page);
    }
}

void TstTextTableDialogs::alterCentres()
{
    TextControl control;
    DocumentPage page;
    page.leftTwips = page.rightTwips = 240;
    control.SetPage(page);
    control.SetSelStart(0);
    const int id = InsertTextTable(control, NewTextTable{});
    App().jotter.TextTableId = qint16(id);
    frmTablePosition dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Button(dialog, "cmdCentre")->click();
    QVERIFY(!dialog.isVisible());
    for (int r = 1; r <= 4; ++r) {
        QCOMPARE(control.TableCellAttribute(id, r, 1, TextTables::Position), 3913);
        QCOMPARE(control.TableCellAttribute(id, r, 2, TextTables::Position), 5713);
    }
}

void TstTextTableDialogs::alterDeletesRows_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<bool>("closed");
    QTest::newRow("No keeps them") << int(MessageButton::No) << 3 << false;
    QTest::newRow("Yes deletes rows 1 and 2") << int(MessageButton::Yes) << 1 << true;
}

void TstTextTableDialogs::alterDeletesRows()
{
    QFETCH(int, answer);
    QFETCH(int, rowsLeft);
    QFETCH(bool, closed);
    TextControl control;
    const int id = TableForParams(control);
    control.SetTableCellText(id, 3, 1, QStringLiteral("kept"));
    control.SetSelStart(control.TableCellStart(id, 1, 2));
    control.SetSelLength(control.TableCellStart(id, 2, 1) - control.SelStart());
    App().jotter.TextTableId = qint16(control.TableAtInputPos());
    QCOMPARE(App().jotter.TextTableId, qint16(0));
    frmTablePosition dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    m_messages->Answer(MessageButton(answer));
    Button(dialog, "cmdTableDelLines")->click();
    QCOMPARE(m_messages->shown.size(), 1);
    const MessageRequest &asked = m_messages->shown.at(0);
    QCOMPARE(asked.text, QStringLiteral("Are you sure you want to delete selected rows from the current table ?"));
    QCOMPARE(asked.icon, MessageIcon::Warning);
    QCOMPARE(asked.buttons, MessageButton::Yes | MessageButton::No);
    QCOMPARE(asked.defaultButton, MessageButton::No);
    QCOMPARE(control.TableRows(id), rowsLeft);
    QCOMPARE(dialog.isVisible(), !closed);
    QCOMPARE(control.TableCellText(id, rowsLeft, 1), QStringLiteral("kept"));
}

void TstTextTableDialogs::alterPlacement()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect available = screen->availableGeometry();
    TextControl control;
    TableForParams(control);
    {
        // Never placed: centred on the screen; closing keeps where it was, in twips.
        frmTablePosition dialog(control);
        const QRect frame = dialog.frameGeometry();
        QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 1);
        dialog.move(20, 30);
        dialog.reject();
        QCOMPARE(App().settings.TableParamsDialogPos[0], 20 * 15);
        QCOMPARE(App().settings.TableParamsDialogPos[1], 30 * 15);
    }
    {
        frmTablePosition dialog(control);
        QCOMPARE(dialog.frameGeometry().topLeft(), QPoint(20, 30));
    }
    App().settings.TableParamsDialogPos = {0, 900};
    frmTablePosition dialog(control);
    QVERIFY(qAbs(dialog.frameGeometry().center().x() - available.center().x()) <= 1);
}

void TstTextTableDialogs::alterEscapeDoesNothing()
{
    TextControl control;
    const int id = TableForParams(control);
    frmTablePosition dialog(control);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(control.TableCellAttribute(id, 1, 1, TextTables::Position), 100); // not centred
    QVERIFY(!control.document()->isModified());
}

QTEST_MAIN(TstTextTableDialogs)
#include "tst_texttabledialogs.moc"
