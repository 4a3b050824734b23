#include "paragraphdialog.h"
#include "paragraphedits.h"
#include "textcontrol.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

Q_DECLARE_METATYPE(ParagraphValues::Spacing)
Q_DECLARE_METATYPE(ParagraphValues::Alignment)

namespace {

/** An editor with four paragraphs; the caret at the start of the text. */
struct Fixture
{
    TextControl control;

    Fixture() { control.SetText(QStringLiteral("one\ntwo\nthree\nfour")); }

    QTextBlockFormat Paragraph(int number) const
    {
        return control.document()->findBlockByNumber(number).blockFormat();
    }

    void Format(int number, const QTextBlockFormat &format)
    {
        QTextCursor cursor(control.document()->findBlockByNumber(number));
        cursor.mergeBlockFormat(format);
    }

    /** Selects from paragraph @p first to paragraph @p last, each partly. */
    void Select(int first, int last)
    {
        const QTextBlock from = control.document()->findBlockByNumber(first);
        const QTextBlock to = control.document()->findBlockByNumber(last);
        control.SetSelStart(from.position() + 1);
        control.SetSelLength(to.position() + 1 - (from.position() + 1));
    }
};

int Twips(double pixels) { return int(std::lround(pixels * 15)); }

Qt::Alignment Horizontal(const QTextBlockFormat &format) { return format.alignment() & Qt::AlignHorizontal_Mask; }

} // namespace

class TestParagraphDialog : public QObject
{
    Q_OBJECT
private slots:
    void showsCaretParagraph();
    void appliesToEverySelectedParagraph();
    void keepsWhatWasLeftAlone();
    void lineSpacing_data();
    void lineSpacing();
    void valuesOfFormats_data();
    void valuesOfFormats();
    void hangingLineStopsAtTextEdge();
    void cancelChangesNothing();
};

void TestParagraphDialog::showsCaretParagraph()
{
    Fixture f;
    QTextBlockFormat format;
    format.setLeftMargin(567 / 15.0);
    format.setRightMargin(283.5 / 15.0);
    format.setTextIndent(-283.5 / 15.0);
    format.setTopMargin(8);     // 6 pt
    format.setBottomMargin(16); // 12 pt
    format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    format.setAlignment(Qt::AlignRight);
    f.Format(1, format);
    f.control.SetSelStart(5); // in "two"

    ParagraphDialog dialog(f.control);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Paragraph"));
    QCOMPARE(dialog.LeftBox()->value(), 1.0);
    QCOMPARE(dialog.RightBox()->value(), 0.5);
    QCOMPARE(dialog.FirstLineBox()->value(), -0.5);
    QCOMPARE(dialog.BeforeBox()->value(), 6.0);
    QCOMPARE(dialog.AfterBox()->value(), 12.0);
    QCOMPARE(dialog.SpacingBox()->currentText(), QStringLiteral("1.5 lines"));
    QVERIFY(!dialog.ExactBox()->isEnabled());
    QCOMPARE(dialog.AlignmentBox()->currentText(), QStringLiteral("Right"));

    // Accepting what it shows changes nothing.
    QSignalSpy changes(f.control.document(), &QTextDocument::contentsChange);
    dialog.accept();
    QCOMPARE(changes.count(), 0);
}

void TestParagraphDialog::appliesToEverySelectedParagraph()
{
    Fixture f;
    f.Select(1, 2); // "two" and "three"

    ParagraphDialog dialog(f.control);
    dialog.LeftBox()->setValue(2.0);
    dialog.RightBox()->setValue(1.5);
    dialog.FirstLineBox()->setValue(-0.5);
    dialog.BeforeBox()->setValue(3.0);
    dialog.AfterBox()->setValue(9.0);
    dialog.AlignmentBox()->setCurrentIndex(dialog.AlignmentBox()->findText(QStringLiteral("Centre")));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    for (int paragraph : {1, 2}) {
        const QTextBlockFormat format = f.Paragraph(paragraph);
        QCOMPARE(Twips(format.leftMargin()), 1134);
        QCOMPARE(Twips(format.rightMargin()), 851);
        QCOMPARE(Twips(format.textIndent()), -284);
        QCOMPARE(format.topMargin() * 0.75, 3.0);
        QCOMPARE(format.bottomMargin() * 0.75, 9.0);
        QCOMPARE(Horizontal(format), Qt::AlignHCenter);
    }
    for (int paragraph : {0, 3}) {
        const QTextBlockFormat format = f.Paragraph(paragraph);
        QCOMPARE(format.leftMargin(), 0.0);
        QCOMPARE(format.textIndent(), 0.0);
        QCOMPARE(Horizontal(format), Qt::AlignLeft);
    }
    // The editor reads the indents back in twips.
    f.control.SetSelStart(6);
    QCOMPARE(f.control.IndentLeft(), 1134);
    QCOMPARE(f.control.IndentFirstLine(), -284);

    // One step undoes it all, and no more than it.
    f.control.undo();
    for (int paragraph : {1, 2}) {
        QCOMPARE(f.Paragraph(paragraph).leftMargin(), 0.0);
        QCOMPARE(f.Paragraph(paragraph).topMargin(), 0.0);
        QCOMPARE(Horizontal(f.Paragraph(paragraph)), Qt::AlignLeft);
    }
    QCOMPARE(f.control.Text(), QStringLiteral("one\ntwo\nthree\nfour"));
}

void TestParagraphDialog::keepsWhatWasLeftAlone()
{
    Fixture f;
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setLeftMargin(20);
    f.Format(1, right);
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setLeftMargin(40);
    f.Format(2, justified);
    f.Select(1, 2);

    ParagraphDialog dialog(f.control);
    dialog.SpacingBox()->setCurrentIndex(dialog.SpacingBox()->findText(QStringLiteral("Double")));
    dialog.accept();

    // The spacing reaches both; each keeps its own alignment and indent.
    QCOMPARE(f.Paragraph(1).lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(f.Paragraph(2).lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(f.Paragraph(2).lineHeight(), 200.0);
    QCOMPARE(Horizontal(f.Paragraph(1)), Qt::AlignRight);
    QCOMPARE(Horizontal(f.Paragraph(2)), Qt::AlignJustify);
    QCOMPARE(f.Paragraph(1).leftMargin(), 20.0);
    QCOMPARE(f.Paragraph(2).leftMargin(), 40.0);
}

void TestParagraphDialog::lineSpacing_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<double>("exactPoints");
    QTest::addColumn<int>("heightType");
    QTest::addColumn<double>("height");
    QTest::newRow("1.5 lines") << QStringLiteral("1.5 lines") << 0.0 << int(QTextBlockFormat::ProportionalHeight)
                               << 150.0;
    QTest::newRow("Double") << QStringLiteral("Double") << 0.0 << int(QTextBlockFormat::ProportionalHeight) << 200.0;
    QTest::newRow("Exactly 18 pt") << QStringLiteral("Exactly") << 18.0 << int(QTextBlockFormat::FixedHeight)
                                   << 24.0;
    QTest::newRow("Exactly 7.5 pt") << QStringLiteral("Exactly") << 7.5 << int(QTextBlockFormat::FixedHeight)
                                    << 10.0;
}

void TestParagraphDialog::lineSpacing()
{
    QFETCH(QString, choice);
    QFETCH(double, exactPoints);
    Fixture f;
    f.control.SetSelStart(1);
    {
        ParagraphDialog dialog(f.control);
        dialog.SpacingBox()->setCurrentIndex(dialog.SpacingBox()->findText(choice));
        QCOMPARE(dialog.ExactBox()->isEnabled(), choice == QStringLiteral("Exactly"));
        if (exactPoints > 0)
            dialog.ExactBox()->setValue(exactPoints);
        dialog.accept();
    }
    QTEST(f.Paragraph(0).lineHeightType(), "heightType");
    QTEST(f.Paragraph(0).lineHeight(), "height");
    // Opened again, the dialog shows what it set; back to single takes it off.
    ParagraphDialog again(f.control);
    QCOMPARE(again.SpacingBox()->currentText(), choice);
    if (exactPoints > 0)
        QCOMPARE(again.ExactBox()->value(), exactPoints);
    again.SpacingBox()->setCurrentIndex(again.SpacingBox()->findText(QStringLiteral("Single")));
    again.accept();
    QCOMPARE(f.Paragraph(0).lineHeightType(), int(QTextBlockFormat::SingleHeight));
}

void TestParagraphDialog::valuesOfFormats_data()
{
    QTest::addColumn<int>("heightType");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<ParagraphValues::Spacing>("spacing");
    QTest::addColumn<double>("exactPoints");
    QTest::addColumn<ParagraphValues::Alignment>("shown");
    using S = ParagraphValues::Spacing;
    using A = ParagraphValues::Alignment;
    const int proportional = QTextBlockFormat::ProportionalHeight;
    QTest::newRow("nothing set") << int(QTextBlockFormat::SingleHeight) << 0.0 << 0 << S::Single << 12.0 << A::Left;
    QTest::newRow("115% is single") << proportional << 115.0 << int(Qt::AlignLeft) << S::Single << 12.0 << A::Left;
    QTest::newRow("140% is 1.5") << proportional << 140.0 << int(Qt::AlignCenter) << S::OneAndHalf << 12.0 << A::Centre;
    QTest::newRow("180% is double") << proportional << 180.0 << int(Qt::AlignJustify) << S::Double << 12.0
                                    << A::Justify;
    QTest::newRow("fixed is exactly") << int(QTextBlockFormat::FixedHeight) << 32.0
                                      << int(Qt::AlignRight | Qt::AlignAbsolute) << S::Exactly << 24.0 << A::Right;
    QTest::newRow("at least shows as exactly") << int(QTextBlockFormat::MinimumHeight) << 20.0
                                               << int(Qt::AlignTrailing) << S::Exactly << 15.0 << A::Right;
    QTest::newRow("leading is left") << int(QTextBlockFormat::SingleHeight) << 0.0 << int(Qt::AlignLeading)
                                     << S::Single << 12.0 << A::Left;
}

void TestParagraphDialog::valuesOfFormats()
{
    QFETCH(int, heightType);
    QFETCH(double, height);
    QFETCH(int, alignment);
    QTextBlockFormat format;
    format.setLineHeight(height, heightType);
    if (alignment)
        format.setAlignment(Qt::Alignment(alignment));
    const ParagraphValues values = ParagraphValues::Of(format);
    QTEST(values.spacing, "spacing");
    QTEST(values.exactPoints, "exactPoints");
    QTEST(values.alignment, "shown");
    // Read back without change, the values change nothing.
    QVERIFY(values.ChangesFrom(values).properties().isEmpty());
}

void TestParagraphDialog::hangingLineStopsAtTextEdge()
{
    Fixture f;
    ParagraphDialog dialog(f.control);
    dialog.LeftBox()->setValue(1.0);
    dialog.FirstLineBox()->setValue(-3.0);
    QCOMPARE(dialog.FirstLineBox()->value(), -1.0);
    dialog.accept();
    QCOMPARE(Twips(f.Paragraph(0).leftMargin()) + Twips(f.Paragraph(0).textIndent()), 0);
}

void TestParagraphDialog::cancelChangesNothing()
{
    Fixture f;
    f.Select(0, 3);
    ParagraphDialog dialog(f.control);
    dialog.LeftBox()->setValue(4.0);
    dialog.AlignmentBox()->setCurrentIndex(3);
    dialog.reject();
    for (int paragraph = 0; paragraph < 4; ++paragraph) {
        QCOMPARE(f.Paragraph(paragraph).leftMargin(), 0.0);
        QCOMPARE(Horizontal(f.Paragraph(paragraph)), Qt::AlignLeft);
    }
}

QTEST_MAIN(TestParagraphDialog)
#include "tst_paragraphdialog.moc"
