#include "appstate.h"
#include "formatcommands.h"
#include "paragraphchange.h"
#include "textcontrol.h"
#include "typedtabstops.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

/*
 * What the format commands do to a text: the 14 tab stops and their kinds
 * (kept through an RTF file), the first tab stop as the indent's unit, and
 * the indent and alignment rules on the selected paragraphs.
 */

using Stops = QList<TypedTabStop>;
Q_DECLARE_METATYPE(TypedTabStop)
Q_DECLARE_METATYPE(TabType)
Q_DECLARE_METATYPE(ParagraphChange)
Q_DECLARE_METATYPE(frmIndent::Closing)

namespace {

Stops Even(int width, TabType type, int count = EvenTabStopCount)
{
    Stops stops;
    for (int i = 1; i <= count; ++i)
        stops.append({i * width, type});
    return stops;
}

// The paragraph format of paragraph @p index of @p control, as twips and codes.
struct Paragraph
{
    int left = 0;
    int right = 0;
    int firstLine = 0;
    int alignment = 0;

    bool operator==(const Paragraph &) const = default;
};

// Readable failures.
char *toString(const Paragraph &p)
{
    return QTest::toString(QStringLiteral("left %1, right %2, first line %3, alignment %4")
                               .arg(p.left).arg(p.right).arg(p.firstLine).arg(p.alignment));
}

Paragraph ParagraphAt(TextControl &control, int index)
{
    const QTextBlock block = control.document()->findBlockByNumber(index);
    QTextCursor keep = control.textCursor();
    QTextCursor at(block);
    control.setTextCursor(at);
    const Paragraph paragraph{control.IndentLeft(), control.IndentRight(), control.IndentFirstLine(),
                              ParagraphAlignment(control)};
    control.setTextCursor(keep);
    return paragraph;
}

// Selects paragraphs @p first .. @p last of @p control.
void SelectParagraphs(TextControl &control, int first, int last)
{
    QTextCursor cursor(control.document()->findBlockByNumber(first));
    const QTextBlock end = control.document()->findBlockByNumber(last);
    cursor.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
    control.setTextCursor(cursor);
}

// The format of every paragraph of a fresh three-paragraph text: indents
// 300 / 200 / 105, centred, the first tab stop at 720.
void MakeFormattedText(TextControl &control)
{
    control.SetText(QStringLiteral("one\ntwo\nthree"));
    control.selectAll();
    control.SetIndents(300, 200, 105);
    control.SetTabStops({1440, 720});
    control.setAlignment(Qt::AlignHCenter);
    control.SetSelStart(0);
    control.document()->setModified(false);
}

} // namespace

Q_DECLARE_METATYPE(Paragraph)

// Readable failures: a list of stops.
char *toString(const Stops &stops)
{
    QStringList shown;
    for (const TypedTabStop &stop : stops)
        shown.append(QStringLiteral("%1:%2").arg(stop.twips).arg(int(stop.type)));
    return QTest::toString(shown.join(QLatin1Char(' ')));
}

class TstFormatRules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void evenTabStops_data();
    void evenTabStops();
    void tabStopsOfTheSelectedParagraphsOnly();
    void tabStopsAreOneEdit();
    void noWidthNoEdit();
    void rtfKeepsTabKinds_data();
    void rtfKeepsTabKinds();
    void firstTabStop_data();
    void firstTabStop();
    void indentChange_data();
    void indentChange();
    void alignChange_data();
    void alignChange();
    void finishIndent_data();
    void finishIndent();
    void indentKeepsEachParagraphsOtherValues();
    void finishAlign_data();
    void finishAlign();
    void pageWrittenBackOnlyWhenChanged();
};

void TstFormatRules::init()
{
    ResetApp();
}

void TstFormatRules::evenTabStops_data()
{
    QTest::addColumn<Stops>("existing");
    QTest::addColumn<qint32>("width");
    QTest::addColumn<TabType>("type");
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<Stops>("expected");

    for (const TabType type : {TabType::Left, TabType::Right, TabType::Centred, TabType::Decimal})
        QTest::addRow("720, type %d", int(type)) << Stops() << 720 << type << false << Even(720, type);
    const Stops sixteen = Even(100, TabType::Right, 16); // 100 .. 1600
    Stops keptPastFourteen = Even(1000, TabType::Left);
    keptPastFourteen.insert(1, {1500, TabType::Right});
    keptPastFourteen.insert(2, {1600, TabType::Right});
    QTest::newRow("the first 14 replaced") << sixteen << 1000 << TabType::Left << false << keptPastFourteen;
    QTest::newRow("all cleared first") << sixteen << 1000 << TabType::Left << true << Even(1000, TabType::Left);
    Stops reversed = sixteen;
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("old stops taken by position") << reversed << 1000 << TabType::Left << false
                                                 << keptPastFourteen;
    Stops clash = Even(100, TabType::Right, 14);
    clash.append({2000, TabType::Right});
    QTest::newRow("a new stop where an old one stood") << clash << 1000 << TabType::Left << false
                                                       << Even(1000, TabType::Left);
    QTest::newRow("width 0 keeps the old") << reversed << 0 << TabType::Left << false << sixteen;
    QTest::newRow("width 0 with clearing") << sixteen << 0 << TabType::Left << true << Stops();
    QTest::newRow("negative width") << sixteen << -720 << TabType::Left << false << sixteen;
    QTest::newRow("stops beyond the farthest left out")
        << Stops() << 2000000 << TabType::Left << false << Even(2000000, TabType::Left, 8);
    QTest::newRow("largest width: one stop too far")
        << Stops() << std::numeric_limits<qint32>::max() << TabType::Left << true << Stops();
}

void TstFormatRules::evenTabStops()
{
    QFETCH(Stops, existing);
    QFETCH(qint32, width);
    QFETCH(TabType, type);
    QFETCH(bool, clearFirst);
    QFETCH(Stops, expected);
    QCOMPARE(EvenTabStops(existing, width, type, clearFirst), expected);
}

void TstFormatRules::tabStopsOfTheSelectedParagraphsOnly()
{
    TextControl control;
    control.SetText(QStringLiteral("a\nb\nc\nd"));
    control.selectAll();
    control.SetTabStops({100, 200});
    SelectParagraphs(control, 1, 2);
    SetEvenTabStops(control, 720, TabType::Decimal, false);

    for (int paragraph = 0; paragraph < 4; ++paragraph) {
        control.setTextCursor(QTextCursor(control.document()->findBlockByNumber(paragraph)));
        const bool selected = paragraph == 1 || paragraph == 2;
        QCOMPARE(TypedTabStops(control),
                 selected ? Even(720, TabType::Decimal) : Stops({{100, TabType::Left}, {200, TabType::Left}}));
        QCOMPARE(control.TabStops().first(), selected ? 720 : 100); // the control reads the same twips
    }
    // A decimal stop aligns on the full stop.
    const QTextBlock second = control.document()->findBlockByNumber(1);
    QCOMPARE(second.blockFormat().tabPositions().first().delimiter, QLatin1Char('.'));
}

void TstFormatRules::tabStopsAreOneEdit()
{
    TextControl control;
    control.SetText(QStringLiteral("a\nb\nc"));
    control.selectAll();
    control.SetTabStops({300});
    control.document()->setModified(false);
    SetEvenTabStops(control, 567, TabType::Right, true);
    QVERIFY(control.document()->isModified());
    // One undo takes back every paragraph's stops.
    control.document()->undo();
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        control.setTextCursor(QTextCursor(control.document()->findBlockByNumber(paragraph)));
        QCOMPARE(control.TabStops(), QList<int>({300}));
    }
}

void TstFormatRules::noWidthNoEdit()
{
    TextControl control;
    control.SetText(QStringLiteral("a"));
    control.SetTabStops({300});
    control.document()->setModified(false);
    SetEvenTabStops(control, 0, TabType::Left, false);
    QVERIFY(!control.document()->isModified());
    QCOMPARE(control.TabStops(), QList<int>({300}));
}

void TstFormatRules::rtfKeepsTabKinds_data()
{
    QTest::addColumn<TabType>("type");
    QTest::newRow("left") << TabType::Left;
    QTest::newRow("right") << TabType::Right;
    QTest::newRow("centred") << TabType::Centred;
    QTest::newRow("decimal") << TabType::Decimal;
}

void TstFormatRules::rtfKeepsTabKinds()
{
    QFETCH(TabType, type);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("tabs.rtf"));
    TextControl saved;
    saved.SetText(QStringLiteral("1.5\t22.75\t3"));
    SetEvenTabStops(saved, 720, type, true);
    QVERIFY(saved.SaveFile(path, DocumentFormat::Rtf).ok);

    TextControl loaded;
    QVERIFY(loaded.LoadFile(path, DocumentFormat::Rtf).ok);
    QCOMPARE(TypedTabStops(loaded), Even(720, type));
}

void TstFormatRules::firstTabStop_data()
{
    QTest::addColumn<QList<int>>("stops");
    QTest::addColumn<int>("first");
    QTest::newRow("none: the usual distance") << QList<int>() << 720;
    QTest::newRow("the lowest position") << QList<int>({1440, 567, 2000}) << 567;
    QTest::newRow("held to 16 bits") << QList<int>({40000}) << 32767;
}

void TstFormatRules::firstTabStop()
{
    QFETCH(QList<int>, stops);
    QFETCH(int, first);
    TextControl control;
    control.SetText(QStringLiteral("x"));
    control.SetTabStops(stops);
    QCOMPARE(FirstTabStopTwips(control), first);
}

void TstFormatRules::indentChange_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("hanging");
    QTest::addColumn<bool>("right");
    QTest::addColumn<ParagraphChange>("change");

    QTest::newRow("2 tabs hanging") << 720 << 2 << true << false << ParagraphChange{3, 1440, std::nullopt, -1440};
    QTest::newRow("1 tab, right") << 567 << 1 << false << true << ParagraphChange{3, 567, 567, std::nullopt};
    QTest::newRow("6 tabs, both") << 720 << 6 << true << true << ParagraphChange{3, 4320, 720, -4320};
    QTest::newRow("3 tabs, neither") << 1000 << 3 << false << false
                                     << ParagraphChange{3, 3000, std::nullopt, std::nullopt};
    QTest::newRow("factor 0 takes the indent away") << 720 << 0 << true << true << ParagraphChange{3, 0, 0, 0};
    QTest::newRow("negative factor too") << 720 << -2 << false << false << ParagraphChange{3, 0, 0, 0};
}

void TstFormatRules::indentChange()
{
    QFETCH(int, tab);
    QFETCH(int, factor);
    QFETCH(bool, hanging);
    QFETCH(bool, right);
    QFETCH(ParagraphChange, change);
    QCOMPARE(IndentChange(tab, factor, hanging, right), change);
}

void TstFormatRules::alignChange_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<ParagraphChange>("change");
    QTest::newRow("left takes the indents away") << 0 << ParagraphChange{0, 0, 0, 0};
    QTest::newRow("right") << 1 << ParagraphChange{1, std::nullopt, std::nullopt, std::nullopt};
    QTest::newRow("centred") << 2 << ParagraphChange{2, std::nullopt, std::nullopt, std::nullopt};
    QTest::newRow("justified") << 3 << ParagraphChange{3, std::nullopt, std::nullopt, std::nullopt};
    QTest::newRow("no such choice") << 4 << ParagraphChange{};
    QTest::newRow("negative") << -1 << ParagraphChange{};
}

void TstFormatRules::alignChange()
{
    QFETCH(int, choice);
    QFETCH(ParagraphChange, change);
    QCOMPARE(AlignChange(choice), change);
}

void TstFormatRules::finishIndent_data()
{
    QTest::addColumn<frmIndent::Closing>("closing");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("hanging");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("withTabs");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("rightIndent");
    QTest::addColumn<int>("firstLine");
    QTest::addColumn<int>("alignment");

    using C = frmIndent::Closing;
    // The fixture's paragraphs: 300 / 200 / 105, centred, first tab at 720.
    QTest::newRow("2 tabs hanging") << C::Indent << 2 << 1 << 0 << true << 1440 << 200 << -1440 << 3;
    QTest::newRow("1 tab, right") << C::Indent << 1 << 0 << 1 << true << 720 << 720 << 105 << 3;
    QTest::newRow("no stops: 720 a tab") << C::Indent << 3 << 0 << 0 << false << 2160 << 200 << 105 << 3;
    QTest::newRow("delete") << C::DeleteIndent << 2 << 1 << 1 << true << 0 << 0 << 0 << 3;
    QTest::newRow("cancel") << C::Cancel << 2 << 1 << 1 << true << 300 << 200 << 105 << 2;
}

void TstFormatRules::finishIndent()
{
    QFETCH(frmIndent::Closing, closing);
    QFETCH(int, factor);
    QFETCH(int, hanging);
    QFETCH(int, right);
    QFETCH(bool, withTabs);
    QFETCH(int, left);
    QFETCH(int, rightIndent);
    QFETCH(int, firstLine);
    QFETCH(int, alignment);

    TextControl control;
    MakeFormattedText(control);
    if (!withTabs) {
        control.selectAll();
        control.SetTabStops({});
        control.document()->setModified(false);
    }
    App().jotter.IndentFactor = qint16(factor);
    App().jotter.HangingIndent = qint16(hanging);
    App().jotter.RightIndent = qint16(right);
    SelectParagraphs(control, 0, 1);
    FinishIndent(control, closing);

    const Paragraph expected{left, rightIndent, firstLine, alignment};
    QCOMPARE(ParagraphAt(control, 0), expected);
    QCOMPARE(ParagraphAt(control, 1), expected);
    QCOMPARE(ParagraphAt(control, 2), (Paragraph{300, 200, 105, 2})); // not selected
    QCOMPARE(control.document()->isModified(), closing != frmIndent::Closing::Cancel);
}

void TstFormatRules::indentKeepsEachParagraphsOtherValues()
{
    TextControl control;
    MakeFormattedText(control);
    control.setTextCursor(QTextCursor(control.document()->findBlockByNumber(1)));
    control.SetIndents(300, 400, 210);
    App().jotter.IndentFactor = 1;
    control.selectAll();
    FinishIndent(control, frmIndent::Closing::Indent);
    QCOMPARE(ParagraphAt(control, 0), (Paragraph{720, 200, 105, 3}));
    QCOMPARE(ParagraphAt(control, 1), (Paragraph{720, 400, 210, 3}));
    // One step takes it back.
    control.document()->undo();
    QCOMPARE(ParagraphAt(control, 0), (Paragraph{300, 200, 105, 2}));
    QCOMPARE(ParagraphAt(control, 1), (Paragraph{300, 400, 210, 2}));
}

void TstFormatRules::finishAlign_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Paragraph>("result");
    QTest::newRow("left") << 0 << true << Paragraph{0, 0, 0, 0};
    QTest::newRow("right") << 1 << true << Paragraph{300, 200, 105, 1};
    QTest::newRow("centred") << 2 << true << Paragraph{300, 200, 105, 2};
    QTest::newRow("justified") << 3 << true << Paragraph{300, 200, 105, 3};
    QTest::newRow("not accepted") << 0 << false << Paragraph{300, 200, 105, 2};
}

void TstFormatRules::finishAlign()
{
    QFETCH(int, choice);
    QFETCH(bool, accepted);
    QFETCH(Paragraph, result);
    TextControl control;
    MakeFormattedText(control);
    App().jotter.AlignChoice = qint16(choice);
    SelectParagraphs(control, 1, 2);
    FinishAlign(control, accepted);
    QCOMPARE(ParagraphAt(control, 0), (Paragraph{300, 200, 105, 2}));
    QCOMPARE(ParagraphAt(control, 1), result);
    QCOMPARE(ParagraphAt(control, 2), result);
}

void TstFormatRules::pageWrittenBackOnlyWhenChanged()
{
    TextControl control;
    control.SetText(QStringLiteral("x"));
    control.document()->setModified(false);
    PageSetupRecord record = RecordFromPage(control.Page());
    FinishPageSetup(control, record); // what Cancel leaves
    QVERIFY(!control.document()->isModified());

    record.leftMargin = 1418;
    record.pageWidth = 12240;
    FinishPageSetup(control, record);
    QCOMPARE(control.Page().leftTwips, 1418);
    QCOMPARE(control.Page().widthTwips, 12240);
    QCOMPARE(control.Page().rightTwips, 1440);
}

QTEST_MAIN(TstFormatRules)
#include "tst_formatrules.moc"
