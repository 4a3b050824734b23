#include "appstate.h"
#include "formatcommands.h"
#include "frmaligntxt.h"
#include "frmindent.h"
#include "frmpagedlg.h"
#include "frmtabwidth.h"
#include "nextmodal.h"
#include "paragraphchange.h"
#include "textcontrol.h"
#include "typedtabstops.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>

/*
 * The four format dialogs as windows: their look, what each control does,
 * how each closes, and the jotter's commands from opening the dialog to
 * the changed text.
 */

Q_DECLARE_METATYPE(frmIndent::Closing)

namespace {

template <typename T = QWidget> T *Child(const QWidget &window, const QString &name)
{
    T *child = window.findChild<T *>(name);
    if (!child)
        qWarning("no %s", qPrintable(name));
    return child;
}

QLineEdit *Box(const QWidget &window, const char *name) { return Child<QLineEdit>(window, QLatin1String(name)); }
QPushButton *Button(const QWidget &window, const char *name)
{
    return Child<QPushButton>(window, QLatin1String(name));
}
QListWidget *List(const QWidget &window, const char *name)
{
    return Child<QListWidget>(window, QLatin1String(name));
}

QStringList Entries(const QListWidget &list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries.append(list.item(i)->text());
    return entries;
}

// A4 with margins of 240 twips.
PageSetupRecord A4Narrow()
{
    PageSetupRecord record;
    record.leftMargin = record.topMargin = record.rightMargin = record.bottomMargin = 240;
    record.pageWidth = 11906;
    record.pageHeight = 16837;
    return record;
}

// A4 with margins of an inch.
PageSetupRecord A4Inch()
{
    PageSetupRecord record = A4Narrow();
    record.leftMargin = record.topMargin = record.rightMargin = record.bottomMargin = 1440;
    return record;
}

void Shoot(QWidget &window, const QString &name)
{
    const QString shots = qEnvironmentVariable("LATTICA_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(window.grab().save(QDir(shots).filePath(name)));
}

void ShowActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void DoubleClick(QListWidget &list, int row)
{
    const QRect place = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, place.center());
}

void Click(QListWidget &list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// The text the commands work on: three paragraphs with indents 300 / 200 /
// 105, centred, the first tab stop at 720; the first two selected.
void MakeText(TextControl &control)
{
    control.SetText(QStringLiteral("one\ntwo\nthree"));
    control.selectAll();
    control.SetIndents(300, 200, 105);
    control.SetTabStops({720, 1440});
    control.setAlignment(Qt::AlignHCenter);
    QTextCursor cursor(control.document());
    cursor.setPosition(control.document()->findBlockByNumber(1).position() + 1, QTextCursor::KeepAnchor);
    control.setTextCursor(cursor);
    control.document()->setModified(false);
}

// Left, right and first-line indent and alignment of paragraph @p index.
QList<int> FormatOf(TextControl &control, int index)
{
    const QTextCursor keep = control.textCursor();
    control.setTextCursor(QTextCursor(control.document()->findBlockByNumber(index)));
    const QList<int> format = {control.IndentLeft(), control.IndentRight(), control.IndentFirstLine(),
                               ParagraphAlignment(control)};
    control.setTextCursor(keep);
    return format;
}

const QList<int> Untouched = {300, 200, 105, 2};

} // namespace

class TstFormatDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageDialogLooks_data();
    void pageDialogLooks();
    void pageDialogInInches();
    void okFollowsTheValues_data();
    void okFollowsTheValues();
    void choosingAPaper_data();
    void choosingAPaper();
    void leavingASizeBoxDetectsThePaper();
    void okStoresCancelKeeps();
    void enterWithOkDisabledDoesNothing();
    void pageSetupCommand_data();
    void pageSetupCommand();

    void tabDialogLooks();
    void tabWidthLists_data();
    void tabWidthLists();
    void applyTabs_data();
    void applyTabs();
    void choosingAKindChangesNothing();
    void exitKeepsTheWidthEscapeDoesNot();
    void tabsCommand();

    void indentDialogLooks_data();
    void indentDialogLooks();
    void indentDialogClosing_data();
    void indentDialogClosing();
    void indentCommand_data();
    void indentCommand();

    void alignDialogLooks_data();
    void alignDialogLooks();
    void alignDialogAccepting_data();
    void alignDialogAccepting();
    void alignCommand_data();
    void alignCommand();
};

void TstFormatDialogs::init()
{
    ResetApp();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TstFormatDialogs::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

// Page setup

void TstFormatDialogs::pageDialogLooks_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("margin");
    QTest::newRow("full stop") << QStringLiteral("en_US") << QStringLiteral("21.00") << QStringLiteral("29.69")
                               << QStringLiteral("0.42");
    QTest::newRow("decimal comma") << QStringLiteral("de_DE") << QStringLiteral("21,00") << QStringLiteral("29,69")
                                   << QStringLiteral("0,42");
}

void TstFormatDialogs::pageDialogLooks()
{
    QFETCH(QString, locale);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, margin);
    QLocale::setDefault(QLocale(locale));
    PageSetupRecord record = A4Narrow();
    frmPageDlg dialog(record, MeasureUnit::Centimetres);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Page Setup"));
    QCOMPARE(dialog.font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(dialog.font().pointSizeF(), 9.75);
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(Child<QGroupBox>(dialog, QStringLiteral("frm3D(0)"))->title(), QStringLiteral("&Paper"));
    QCOMPARE(Child<QGroupBox>(dialog, QStringLiteral("frm3D(1)"))->title(), QStringLiteral("Page Margins"));
    const QStringList captions = {QStringLiteral("&Left:"), QStringLiteral("&Top:"), QStringLiteral("&Right:"),
                                  QStringLiteral("&Bottom:"), QStringLiteral("&Width:"), QStringLiteral("&Height:")};
    const char *boxes[] = {"txtLeftMargin", "txtTopMargin", "txtRightMargin", "txtBottomMargin", "txtPaperWidth",
                           "txtPaperHeight"};
    for (int i = 0; i < 6; ++i) {
        const QLabel *label = Child<QLabel>(dialog, QStringLiteral("lblBorder(%1)").arg(i));
        QCOMPARE(label->text(), captions[i]);
        QCOMPARE(label->buddy(), Box(dialog, boxes[i]));
        QCOMPARE(Child<QLabel>(dialog, QStringLiteral("lblMeasurement(%1)").arg(i))->text(), QStringLiteral("cm"));
    }
    QCOMPARE(Button(dialog, "btnOK")->text(), QStringLiteral("Ok"));
    QVERIFY(Button(dialog, "btnOK")->isDefault());
    QVERIFY(Button(dialog, "btnOK")->isEnabled());
    QCOMPARE(Button(dialog, "btnCancel")->text(), QStringLiteral("Cancel"));

    const auto *papers = Child<QComboBox>(dialog, QStringLiteral("cboPaperSize"));
    QStringList entries;
    for (int i = 0; i < papers->count(); ++i)
        entries.append(papers->itemText(i));
    QCOMPARE(entries, QStringList({QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("B5"),
                                   QStringLiteral("Letter"), QStringLiteral("Legal"),
                                   QStringLiteral("User Defined")}));
    QCOMPARE(papers->currentIndex(), 0);
    QCOMPARE(Box(dialog, "txtPaperWidth")->text(), width);
    QCOMPARE(Box(dialog, "txtPaperHeight")->text(), height);
    for (const char *name : {"txtLeftMargin", "txtTopMargin", "txtRightMargin", "txtBottomMargin"})
        QCOMPARE(Box(dialog, name)->text(), margin);

    ShowActive(dialog);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize()); // a fixed border
    if (locale == QLatin1String("en_US"))
        Shoot(dialog, QStringLiteral("frmPageDlg.png"));
}

void TstFormatDialogs::pageDialogInInches()
{
    PageSetupRecord record = A4Inch();
    record.pageWidth = 12240;
    record.pageHeight = 15840;
    frmPageDlg dialog(record, MeasureUnit::Inches);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(Child<QLabel>(dialog, QStringLiteral("lblMeasurement(%1)").arg(i))->text(), QStringLiteral("inch"));
    QCOMPARE(Box(dialog, "txtPaperWidth")->text(), QStringLiteral("8.50"));
    QCOMPARE(Box(dialog, "txtLeftMargin")->text(), QStringLiteral("1.00"));
    QCOMPARE(Child<QComboBox>(dialog, QStringLiteral("cboPaperSize"))->currentIndex(), 3); // Letter
}

void TstFormatDialogs::okFollowsTheValues_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    // From A4 with margins of an inch, in centimetres.
    QTest::newRow("width 16381") << QByteArray("txtPaperWidth") << QStringLiteral("28.89") << true;
    QTest::newRow("width 16386") << QByteArray("txtPaperWidth") << QStringLiteral("28.9") << false;
    QTest::newRow("height 32767") << QByteArray("txtPaperHeight") << QStringLiteral("57.79") << true;
    QTest::newRow("height 32773") << QByteArray("txtPaperHeight") << QStringLiteral("57.8") << false;
    QTest::newRow("width no number") << QByteArray("txtPaperWidth") << QStringLiteral("wide") << false;
    QTest::newRow("left 2,5") << QByteArray("txtLeftMargin") << QStringLiteral("2,5") << true;
    QTest::newRow("left 0") << QByteArray("txtLeftMargin") << QStringLiteral("0") << false;
    QTest::newRow("left empty") << QByteArray("txtLeftMargin") << QString() << false;
    QTest::newRow("top negative") << QByteArray("txtTopMargin") << QStringLiteral("-1") << false;
    QTest::newRow("right leaves an inch") << QByteArray("txtRightMargin") << QStringLiteral("15.91") << true;
    QTest::newRow("right leaves less") << QByteArray("txtRightMargin") << QStringLiteral("15.93") << false;
    QTest::newRow("bottom leaves an inch") << QByteArray("txtBottomMargin") << QStringLiteral("24.61") << true;
    QTest::newRow("bottom leaves less") << QByteArray("txtBottomMargin") << QStringLiteral("24.62") << false;
    QTest::newRow("bottom beyond the page") << QByteArray("txtBottomMargin") << QStringLiteral("40") << false;
}

void TstFormatDialogs::okFollowsTheValues()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    PageSetupRecord record = A4Inch();
    frmPageDlg dialog(record, MeasureUnit::Centimetres);
    QVERIFY(Button(dialog, "btnOK")->isEnabled());
    Box(dialog, box.constData())->setText(text);
    QCOMPARE(Button(dialog, "btnOK")->isEnabled(), enabled);
    QCOMPARE(PageValuesValid(dialog.Values()), enabled);
}

void TstFormatDialogs::choosingAPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("A4") << 0 << QStringLiteral("21.00") << QStringLiteral("29.69");
    QTest::newRow("A5") << 1 << QStringLiteral("14.85") << QStringLiteral("21.00");
    QTest::newRow("B5") << 2 << QStringLiteral("17.60") << QStringLiteral("25.00");
    QTest::newRow("Letter") << 3 << QStringLiteral("21.59") << QStringLiteral("27.94");
    QTest::newRow("Legal") << 4 << QStringLiteral("21.59") << QStringLiteral("35.56");
    QTest::newRow("User Defined keeps the size") << 5 << QStringLiteral("20.00") << QStringLiteral("30.00");
}

void TstFormatDialogs::choosingAPaper()
{
    QFETCH(int, paper);
    QFETCH(QString, width);
    QFETCH(QString, height);
    PageSetupRecord record = A4Inch();
    record.pageWidth = 11340;  // 20 cm
    record.pageHeight = 17010; // 30 cm
    frmPageDlg dialog(record, MeasureUnit::Centimetres);
    auto *papers = Child<QComboBox>(dialog, QStringLiteral("cboPaperSize"));
    QCOMPARE(papers->currentIndex(), UserDefinedPaper);
    papers->setCurrentIndex(paper);
    emit papers->activated(paper); // as a choice of the user
    QCOMPARE(Box(dialog, "txtPaperWidth")->text(), width);
    QCOMPARE(Box(dialog, "txtPaperHeight")->text(), height);
    Button(dialog, "btnOK")->click();
    // A paper chosen from the list is stored at its exact size.
    const qint32 exactWidth = paper < UserDefinedPaper ? PaperSizes().at(paper).width : 11340;
    const qint32 exactHeight = paper < UserDefinedPaper ? PaperSizes().at(paper).height : 17010;
    QCOMPARE(record.pageWidth, exactWidth);
    QCOMPARE(record.pageHeight, exactHeight);
    QCOMPARE(record.paperSize, qint16(paper));
}

void TstFormatDialogs::leavingASizeBoxDetectsThePaper()
{
    PageSetupRecord record = A4Inch();
    frmPageDlg dialog(record, MeasureUnit::Centimetres);
    ShowActive(dialog);
    const auto *papers = Child<QComboBox>(dialog, QStringLiteral("cboPaperSize"));
    QLineEdit *width = Box(dialog, "txtPaperWidth");
    QLineEdit *height = Box(dialog, "txtPaperHeight");
    width->setFocus();
    QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(width, QStringLiteral("14.85"));
    QCOMPARE(papers->currentIndex(), 0); // typing alone detects nothing
    height->setFocus();
    QCOMPARE(papers->currentIndex(), UserDefinedPaper); // 14.85 x 29.69 is no paper
    QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(height, QStringLiteral("21"));
    Box(dialog, "txtLeftMargin")->setFocus();
    QCOMPARE(papers->currentIndex(), 1); // A5
    Shoot(dialog, QStringLiteral("frmPageDlg-A5.png"));
    // Leaving a margin box detects nothing.
    height->setText(QStringLiteral("29.69"));
    Box(dialog, "txtTopMargin")->setFocus();
    QCOMPARE(papers->currentIndex(), 1);
}

void TstFormatDialogs::okStoresCancelKeeps()
{
    PageSetupRecord record = A4Narrow();
    {
        frmPageDlg dialog(record, MeasureUnit::Centimetres);
        Box(dialog, "txtLeftMargin")->setText(QStringLiteral("2,5"));
        Box(dialog, "txtTopMargin")->setText(QStringLiteral("1"));
        Box(dialog, "txtPaperWidth")->setText(QStringLiteral("21.59"));
        Box(dialog, "txtPaperHeight")->setText(QStringLiteral("27.94"));
        Button(dialog, "btnCancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(record, A4Narrow());
    }
    frmPageDlg dialog(record, MeasureUnit::Centimetres);
    Box(dialog, "txtLeftMargin")->setText(QStringLiteral("2,5"));
    Box(dialog, "txtTopMargin")->setText(QStringLiteral("1"));
    Box(dialog, "txtPaperWidth")->setText(QStringLiteral("21.59"));
    Box(dialog, "txtPaperHeight")->setText(QStringLiteral("27.94"));
    Button(dialog, "btnOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    PageSetupRecord expected = A4Narrow();
    expected.leftMargin = 1418;
    expected.topMargin = 567;
    expected.pageWidth = 12242;  // 21.59 cm: the boxes' rounding, within Letter's 12240
    expected.pageHeight = 15842; // 27.94 cm
    expected.paperSize = 3;      // Letter
    QCOMPARE(record, expected);
}

void TstFormatDialogs::enterWithOkDisabledDoesNothing()
{
    PageSetupRecord record = A4Narrow();
    frmPageDlg dialog(record, MeasureUnit::Centimetres);
    ShowActive(dialog);
    QLineEdit *left = Box(dialog, "txtLeftMargin");
    left->setFocus();
    left->setText(QStringLiteral("0"));
    QTest::keyClick(left, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    dialog.accept(); // even called directly
    QVERIFY(dialog.isVisible());
    QCOMPARE(record, A4Narrow());
    left->setText(QStringLiteral("1"));
    QTest::keyClick(left, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(record.leftMargin, 567);
}

void TstFormatDialogs::pageSetupCommand_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("leftTwips");
    QTest::addColumn<bool>("modified");
    QTest::newRow("Ok") << QByteArray("btnOK") << QStringLiteral("2,5") << 1418 << true;
    QTest::newRow("Ok, nothing changed") << QByteArray("btnOK") << QStringLiteral("2.54") << 1440 << false;
    QTest::newRow("Cancel") << QByteArray("btnCancel") << QStringLiteral("2,5") << 1440 << false;
}

void TstFormatDialogs::pageSetupCommand()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, left);
    QFETCH(int, leftTwips);
    QFETCH(bool, modified);
    QWidget owner;
    TextControl control(&owner);
    control.SetText(QStringLiteral("page"));
    control.SetPage(DocumentPage()); // A4, an inch all round
    control.document()->setModified(false);
    QString shown;
    OnNextModal<frmPageDlg>([&](frmPageDlg *dialog) {
        shown = Box(*dialog, "txtPaperHeight")->text();
        Box(*dialog, "txtLeftMargin")->setText(left);
        Button(*dialog, button.constData())->click();
    });
    PageSetupCommand(control, &owner);
    QCOMPARE(shown, QStringLiteral("29.70")); // the control's page, in centimetres
    QCOMPARE(control.Page().leftTwips, leftTwips);
    // The lengths nobody touched stay exact.
    QCOMPARE(control.Page().widthTwips, DocumentPage().widthTwips);
    QCOMPARE(control.Page().heightTwips, DocumentPage().heightTwips);
    QCOMPARE(control.document()->isModified(), modified);
}

// Tabs

void TstFormatDialogs::tabDialogLooks()
{
    App().jotter.TabWidth = 567;
    TextControl control;
    control.SetText(QStringLiteral("a\tb"));
    control.document()->setModified(false);
    frmTabWidth dialog(control);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set tab width"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(Child<QLabel>(dialog, QStringLiteral("Label1"))->text(), QStringLiteral("Current tab width"));
    QCOMPARE(Box(dialog, "txtTabWidth")->text(), QStringLiteral("567"));
    QCOMPARE(Child<QCheckBox>(dialog, QStringLiteral("chkDeleteTabs"))->text(),
             QStringLiteral("Delete  tabs before re-setting?"));
    QVERIFY(!Child<QCheckBox>(dialog, QStringLiteral("chkDeleteTabs"))->isChecked());
    QCOMPARE(Child<QLabel>(dialog, QStringLiteral("lblTabType"))->text(), QStringLiteral("Type of tab"));
    QCOMPARE(Entries(*List(dialog, "lstTabType")),
             QStringList({QStringLiteral(" 1  Left tab"), QStringLiteral(" 2  Right tab"),
                          QStringLiteral(" 3  Centered tab"), QStringLiteral(" 4  Decimal tab")}));
    QCOMPARE(Entries(*List(dialog, "lstTabsCm")),
             QStringList({QStringLiteral(" ½ cm"), QStringLiteral(" 1 cm"), QStringLiteral(" 1½ cm"),
                          QStringLiteral(" 2 cm"), QStringLiteral(" 2½ cm"), QStringLiteral(" 3 cm"),
                          QStringLiteral(" 3½ cm"), QStringLiteral(" 4 cm")}));
    QCOMPARE(Entries(*List(dialog, "lstTabsIns")),
             QStringList({QStringLiteral(" ¼ ins"), QStringLiteral(" ½ ins"), QStringLiteral(" ¾ ins"),
                          QStringLiteral(" 1 ins"), QStringLiteral(" 1¼ ins"), QStringLiteral(" 1½ ins"),
                          QStringLiteral(" 1¾ ins"), QStringLiteral(" 2 ins")}));
    for (const char *name : {"lstTabType", "lstTabsCm", "lstTabsIns"})
        QCOMPARE(List(dialog, name)->currentRow(), 0);
    QCOMPARE(Child<QLabel>(dialog, QStringLiteral("Label3"))->text(), QStringLiteral("1 cm.    =   567 twips"));
    QCOMPARE(Child<QLabel>(dialog, QStringLiteral("Label4"))->text(),
             QStringLiteral("Note: Tab settings refer only to selected text; for entire text, press Ctrl-A first."));
    QCOMPARE(Button(dialog, "cmdApply")->text(), QStringLiteral("&Apply"));
    QCOMPARE(Button(dialog, "cmdExit")->text(), QStringLiteral("E&xit"));

    ShowActive(dialog);
    Shoot(dialog, QStringLiteral("frmTabWidth.png"));
    QVERIFY(!control.document()->isModified()); // loading sets nothing
    QVERIFY(control.TabStops().isEmpty());
}

void TstFormatDialogs::tabWidthLists_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("cm") << QByteArray("lstTabsCm") << QList<int>({284, 567, 851, 1134, 1418, 1701, 1985, 2268});
    QTest::newRow("ins") << QByteArray("lstTabsIns") << QList<int>({360, 720, 1080, 1440, 1800, 2160, 2520, 2880});
}

void TstFormatDialogs::tabWidthLists()
{
    QFETCH(QByteArray, list);
    QFETCH(QList<int>, widths);
    TextControl control;
    frmTabWidth dialog(control);
    ShowActive(dialog);
    QListWidget *entries = List(dialog, list.constData());
    QLineEdit *width = Box(dialog, "txtTabWidth");
    for (int row = widths.size() - 1; row >= 0; --row) {
        Click(*entries, row);
        QCOMPARE(width->text(), row == widths.size() - 1 ? QStringLiteral("0") : QString::number(widths[row + 1]));
        DoubleClick(*entries, row);
        QCOMPARE(width->text(), QString::number(widths[row]));
    }
    QCOMPARE(App().jotter.TabWidth, 0); // only "&Apply" or "E&xit" keep it
}

void TstFormatDialogs::applyTabs_data()
{
    QTest::addColumn<int>("typeRow");
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<QList<int>>("stops");
    QTest::addColumn<int>("firstType");

    QList<int> even720;
    for (int i = 1; i <= 14; ++i)
        even720.append(720 * i);
    QList<int> even1440;
    for (int i = 1; i <= 14; ++i)
        even1440.append(1440 * i);
    for (int row = 0; row < 4; ++row)
        QTest::addRow("720, kind %d", row + 1) << row << QStringLiteral("720") << false << false << 720 << even720
                                               << row + 1;
    QTest::newRow("Enter in the box") << 1 << QStringLiteral("720") << false << true << 720 << even720 << 2;
    QTest::newRow("blanks and letters") << 0 << QStringLiteral("  1440 twips") << false << false << 1440 << even1440
                                        << 1;
    QTest::newRow("whole number, to even") << 0 << QStringLiteral("1440.5") << false << false << 1440 << even1440
                                           << 1;
    QTest::newRow("0 keeps the old stops") << 0 << QStringLiteral("0") << false << false << 0
                                           << QList<int>({300, 5000}) << 1;
    QTest::newRow("0 with deleting clears") << 0 << QStringLiteral("0") << true << false << 0 << QList<int>() << 0;
    QTest::newRow("no number") << 0 << QStringLiteral("wide") << true << true << 0 << QList<int>() << 0;
}

void TstFormatDialogs::applyTabs()
{
    QFETCH(int, typeRow);
    QFETCH(QString, width);
    QFETCH(bool, clearFirst);
    QFETCH(bool, byEnter);
    QFETCH(int, tabWidth);
    QFETCH(QList<int>, stops);
    QFETCH(int, firstType);

    TextControl control;
    control.SetText(QStringLiteral("a\nb\nc"));
    control.selectAll();
    control.SetTabStops({300, 5000});
    control.SetSelStart(0);
    control.SetSelLength(3); // paragraphs a and b
    frmTabWidth dialog(control);
    ShowActive(dialog);
    Click(*List(dialog, "lstTabType"), typeRow);
    Child<QCheckBox>(dialog, QStringLiteral("chkDeleteTabs"))->setChecked(clearFirst);
    QLineEdit *box = Box(dialog, "txtTabWidth");
    box->setText(width);
    if (byEnter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        Button(dialog, "cmdApply")->click();
    QVERIFY(dialog.isVisible()); // applying keeps the dialog open
    QCOMPARE(App().jotter.TabWidth, tabWidth);
    for (int paragraph = 0; paragraph < 2; ++paragraph) {
        control.setTextCursor(QTextCursor(control.document()->findBlockByNumber(paragraph)));
        QCOMPARE(control.TabStops(), stops);
        if (!stops.isEmpty())
            QCOMPARE(int(TypedTabStops(control).first().type), firstType);
    }
    control.setTextCursor(QTextCursor(control.document()->findBlockByNumber(2)));
    QCOMPARE(control.TabStops(), QList<int>({300, 5000})); // not selected
}

void TstFormatDialogs::choosingAKindChangesNothing()
{
    TextControl control;
    control.SetText(QStringLiteral("a"));
    control.SetTabStops({720});
    control.document()->setModified(false);
    frmTabWidth dialog(control);
    ShowActive(dialog);
    QListWidget *kinds = List(dialog, "lstTabType");
    kinds->setFocus();
    Click(*kinds, 2);
    QTest::keyClick(kinds, Qt::Key_Return);
    QTest::keyClick(kinds, Qt::Key_Minus);
    DoubleClick(*kinds, 3);
    QVERIFY(dialog.isVisible());
    QVERIFY(!control.document()->isModified());
    QCOMPARE(TypedTabStops(control), QList<TypedTabStop>({{720, TabType::Left}}));
    QCOMPARE(dialog.ChosenType(), TabType::Decimal);
}

void TstFormatDialogs::exitKeepsTheWidthEscapeDoesNot()
{
    TextControl control;
    {
        frmTabWidth dialog(control);
        ShowActive(dialog);
        Box(dialog, "txtTabWidth")->setText(QStringLiteral("851"));
        QTest::keyClick(Box(dialog, "txtTabWidth"), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(App().jotter.TabWidth, 0);
    }
    frmTabWidth dialog(control);
    ShowActive(dialog);
    Box(dialog, "txtTabWidth")->setText(QStringLiteral("851"));
    Button(dialog, "cmdExit")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(App().jotter.TabWidth, 851);
    QVERIFY(control.TabStops().isEmpty()); // "E&xit" keeps the width but sets no stops
}

void TstFormatDialogs::tabsCommand()
{
    QWidget owner;
    TextControl control(&owner);
    control.SetText(QStringLiteral("x\ty"));
    OnNextModal<frmTabWidth>([](frmTabWidth *dialog) {
        Box(*dialog, "txtTabWidth")->setText(QStringLiteral("720"));
        Click(*List(*dialog, "lstTabType"), 1);
        Button(*dialog, "cmdApply")->click();
        Button(*dialog, "cmdExit")->click();
    });
    TabsCommand(control, &owner);
    QCOMPARE(App().jotter.TabWidth, 720);
    const QList<TypedTabStop> stops = TypedTabStops(control);
    QCOMPARE(stops.size(), 14);
    QCOMPARE(stops.first(), (TypedTabStop{720, TabType::Right}));
    QCOMPARE(stops.last(), (TypedTabStop{10080, TabType::Right}));
}

// Indent

void TstFormatDialogs::indentDialogLooks_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("hanging");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("factorAfter");
    QTest::newRow("1") << 1 << 0 << QStringLiteral("Option1") << 1;
    QTest::newRow("3, hanging") << 3 << 1 << QStringLiteral("Option3") << 3;
    QTest::newRow("6") << 6 << 0 << QStringLiteral("Option6") << 6;
    QTest::newRow("0 becomes 1") << 0 << 1 << QStringLiteral("Option1") << 1;
    QTest::newRow("negative becomes 1") << -4 << 0 << QStringLiteral("Option1") << 1;
}

void TstFormatDialogs::indentDialogLooks()
{
    QFETCH(int, factor);
    QFETCH(int, hanging);
    QFETCH(QString, option);
    QFETCH(int, factorAfter);
    App().jotter.IndentFactor = qint16(factor);
    App().jotter.HangingIndent = qint16(hanging);
    App().jotter.RightIndent = 1; // the right box still starts unticked
    frmIndent dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Type of indent"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    const QStringList captions = {QStringLiteral("1 tab"),  QStringLiteral("2 tabs"), QStringLiteral("3 tabs"),
                                  QStringLiteral("4 tabs"), QStringLiteral("5 tabs"), QStringLiteral("6 tabs")};
    for (int i = 1; i <= 6; ++i) {
        const auto *button = Child<QRadioButton>(dialog, QStringLiteral("Option%1").arg(i));
        QCOMPARE(button->text(), captions[i - 1]);
        QCOMPARE(button->isChecked(), button->objectName() == option);
    }
    QCOMPARE(App().jotter.IndentFactor, qint16(factorAfter));
    QCOMPARE(dialog.ChosenFactor(), factorAfter);
    const auto *hangingBox = Child<QCheckBox>(dialog, QStringLiteral("chkHangingIndent"));
    QCOMPARE(hangingBox->text(), QStringLiteral("Left hanging indent"));
    QCOMPARE(hangingBox->isChecked(), hanging == 1);
    const auto *rightBox = Child<QCheckBox>(dialog, QStringLiteral("chkRightIndent"));
    QCOMPARE(rightBox->text(), QStringLiteral("Right indent"));
    QVERIFY(!rightBox->isChecked());
    QCOMPARE(Button(dialog, "cmdIndent")->text(), QStringLiteral("&Indent"));
    QCOMPARE(Button(dialog, "cmdDeleteIndent")->text(), QStringLiteral("&Delete paragraph indentation"));
    QCOMPARE(Button(dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));
    if (factor == 3) {
        ShowActive(dialog);
        Shoot(dialog, QStringLiteral("frmIndent.png"));
    }
}

void TstFormatDialogs::indentDialogClosing_data()
{
    QTest::addColumn<QByteArray>("how");
    QTest::addColumn<frmIndent::Closing>("closing");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Indent") << QByteArray("cmdIndent") << frmIndent::Closing::Indent << true;
    QTest::newRow("Delete") << QByteArray("cmdDeleteIndent") << frmIndent::Closing::DeleteIndent << false;
    QTest::newRow("Cancel") << QByteArray("cmdCancel") << frmIndent::Closing::Cancel << false;
    QTest::newRow("Escape") << QByteArray("Escape") << frmIndent::Closing::Cancel << false;
    QTest::newRow("close box") << QByteArray("close") << frmIndent::Closing::Cancel << false;
    QTest::newRow("Enter: the default") << QByteArray("Enter") << frmIndent::Closing::Indent << true;
}

void TstFormatDialogs::indentDialogClosing()
{
    QFETCH(QByteArray, how);
    QFETCH(frmIndent::Closing, closing);
    QFETCH(bool, kept);
    App().jotter.IndentFactor = 2;
    frmIndent dialog;
    ShowActive(dialog);
    Child<QRadioButton>(dialog, QStringLiteral("Option4"))->click();
    Child<QCheckBox>(dialog, QStringLiteral("chkHangingIndent"))->click();
    Child<QCheckBox>(dialog, QStringLiteral("chkRightIndent"))->click();
    if (how == "Escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (how == "Enter")
        QTest::keyClick(Child<QRadioButton>(dialog, QStringLiteral("Option4")), Qt::Key_Return);
    else if (how == "close")
        QVERIFY(dialog.close());
    else
        Button(dialog, how.constData())->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.HowClosed(), closing);
    QCOMPARE(App().jotter.IndentFactor, qint16(kept ? 4 : 2));
    QCOMPARE(App().jotter.HangingIndent, qint16(kept ? 1 : 0));
    QCOMPARE(App().jotter.RightIndent, qint16(kept ? 1 : 0));
}

void TstFormatDialogs::indentCommand_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QList<int>>("format");
    QTest::newRow("2 tabs hanging") << QByteArray("cmdIndent") << QList<int>({1440, 200, -1440, 3});
    QTest::newRow("delete") << QByteArray("cmdDeleteIndent") << QList<int>({0, 0, 0, 3});
    QTest::newRow("cancel") << QByteArray("cmdCancel") << Untouched;
}

void TstFormatDialogs::indentCommand()
{
    QFETCH(QByteArray, button);
    QFETCH(QList<int>, format);
    QWidget owner;
    TextControl control(&owner);
    MakeText(control);
    OnNextModal<frmIndent>([&](frmIndent *dialog) {
        Child<QRadioButton>(*dialog, QStringLiteral("Option2"))->click();
        Child<QCheckBox>(*dialog, QStringLiteral("chkHangingIndent"))->setChecked(true);
        Button(*dialog, button.constData())->click();
    });
    IndentCommand(control, &owner);
    QCOMPARE(FormatOf(control, 0), format);
    QCOMPARE(FormatOf(control, 1), format);
    QCOMPARE(FormatOf(control, 2), Untouched);
    QCOMPARE(control.document()->isModified(), format != Untouched);
}

// Alignment

void TstFormatDialogs::alignDialogLooks_data()
{
    QTest::addColumn<int>("choice");
    for (int choice = 0; choice < 4; ++choice)
        QTest::addRow("choice %d", choice) << choice;
}

void TstFormatDialogs::alignDialogLooks()
{
    QFETCH(int, choice);
    App().jotter.AlignChoice = qint16(choice);
    frmAlignTxt dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Align text"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(Entries(*List(dialog, "lstClient")),
             QStringList({QStringLiteral(" Left align text"), QStringLiteral(" Right align text"),
                          QStringLiteral(" Center text"), QStringLiteral(" Justify text")}));
    QCOMPARE(List(dialog, "lstClient")->currentRow(), choice);
    QCOMPARE(Button(dialog, "cmdAccept")->text(), QStringLiteral("&Accept"));
    QCOMPARE(Button(dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));
    if (choice == 2) {
        ShowActive(dialog);
        Shoot(dialog, QStringLiteral("frmAlignTxt.png"));
    }
}

void TstFormatDialogs::alignDialogAccepting_data()
{
    QTest::addColumn<QByteArray>("how");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Accept") << QByteArray("cmdAccept") << true;
    QTest::newRow("Enter") << QByteArray("Enter") << true;
    QTest::newRow("minus") << QByteArray("minus") << true;
    QTest::newRow("double click") << QByteArray("double click") << true;
    QTest::newRow("Cancel") << QByteArray("cmdCancel") << false;
    QTest::newRow("Escape") << QByteArray("Escape") << false;
}

void TstFormatDialogs::alignDialogAccepting()
{
    QFETCH(QByteArray, how);
    QFETCH(bool, accepted);
    App().jotter.AlignChoice = 1;
    frmAlignTxt dialog;
    ShowActive(dialog);
    QListWidget *list = List(dialog, "lstClient");
    list->setFocus();
    Click(*list, 2);
    if (how == "Enter")
        QTest::keyClick(list, Qt::Key_Return);
    else if (how == "minus")
        QTest::keyClick(list, Qt::Key_Minus);
    else if (how == "Escape")
        QTest::keyClick(list, Qt::Key_Escape);
    else if (how == "double click")
        DoubleClick(*list, 2);
    else
        Button(dialog, how.constData())->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(dialog.ChosenIndex(), accepted ? 2 : -1);
    QCOMPARE(App().jotter.AlignChoice, qint16(accepted ? 2 : 1));
}

void TstFormatDialogs::alignCommand_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QList<int>>("format");
    QTest::newRow("left") << 0 << QByteArray("cmdAccept") << QList<int>({0, 0, 0, 0});
    QTest::newRow("right") << 1 << QByteArray("cmdAccept") << QList<int>({300, 200, 105, 1});
    QTest::newRow("centred") << 2 << QByteArray("cmdAccept") << Untouched;
    QTest::newRow("justified") << 3 << QByteArray("cmdAccept") << QList<int>({300, 200, 105, 3});
    QTest::newRow("cancelled") << 0 << QByteArray("cmdCancel") << Untouched;
}

void TstFormatDialogs::alignCommand()
{
    QFETCH(int, row);
    QFETCH(QByteArray, button);
    QFETCH(QList<int>, format);
    QWidget owner;
    TextControl control(&owner);
    MakeText(control);
    OnNextModal<frmAlignTxt>([&](frmAlignTxt *dialog) {
        dialog->List()->setCurrentRow(row);
        Button(*dialog, button.constData())->click();
    });
    AlignCommand(control, &owner);
    QCOMPARE(FormatOf(control, 0), format);
    QCOMPARE(FormatOf(control, 1), format);
    QCOMPARE(FormatOf(control, 2), Untouched);
}

QTEST_MAIN(TstFormatDialogs)
#include "tst_formatdialogs.moc"
