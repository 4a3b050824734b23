#include "textbuttonbar.h"
#include "textcontrol.h"
#include "textruler.h"
#include "textstatusbar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

Q_DECLARE_METATYPE(RulerGeometry::Mark)

namespace {

/** The jotter's window as its owner builds it: button bar, ruler, editor, status bar. */
struct Window
{
    QWidget top;
    TextButtonBar *bar = nullptr;
    TextRuler *ruler = nullptr;
    TextControl *control = nullptr;
    TextStatusBar *status = nullptr;

    Window()
    {
        auto *layout = new QVBoxLayout(&top);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new TextButtonBar(&top);
        ruler = new TextRuler(&top);
        control = new TextControl(&top);
        status = new TextStatusBar(&top);
        layout->addWidget(bar);
        layout->addWidget(ruler);
        layout->addWidget(control, 1);
        layout->addWidget(status);
        bar->Link(control);
        ruler->Link(control);
        status->Link(control);
        top.resize(800, 600);
    }

    QString Field(const char *name) const
    {
        const auto *label = status->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("(no field %1)").arg(QLatin1String(name));
    }

    /** Where the caret stands on the ruler, in the ruler's x. */
    int CaretXOnRuler() const
    {
        const QPoint caret = control->cursorRect().topLeft();
        return ruler->mapFromGlobal(control->viewport()->mapToGlobal(caret)).x();
    }

    /** Merges @p format into the text from @p from to @p to, leaving the editor's caret. */
    void Format(int from, int to, const QTextCharFormat &format) const
    {
        QTextCursor cursor(control->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }

    QTextBlockFormat Paragraph(int number) const
    {
        return control->document()->findBlockByNumber(number).blockFormat();
    }
};

constexpr int Centimetre = 567;

} // namespace

class TestCompanions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void toggleAppliesToSelection_data();
    void toggleAppliesToSelection();
    void boldFollowsCaret();
    void typedSizeApplies_data();
    void typedSizeApplies();
    void fontAppliesAndFollows();
    void focusPassingAppliesNothing();
    void alignmentAppliesAndFollows();

    void statusFollowsCaretAndZoom();
    void statusShowsOverwrite();

    void rulerMeetsText_data();
    void rulerMeetsText();
    void rulerDragsIndent_data();
    void rulerDragsIndent();
    void rulerSetsMovesAndDropsTabs();

private:
    std::unique_ptr<Window> m_window;
};

void TestCompanions::init()
{
    m_window = std::make_unique<Window>();
    m_window->top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window->top));
}

void TestCompanions::cleanup() { m_window.reset(); }

void TestCompanions::toggleAppliesToSelection_data()
{
    QTest::addColumn<int>("toggle"); // 0 bold, 1 italic, 2 underline
    QTest::newRow("Bold") << 0;
    QTest::newRow("Italic") << 1;
    QTest::newRow("Underline") << 2;
}

void TestCompanions::toggleAppliesToSelection()
{
    QFETCH(int, toggle);
    Window &w = *m_window;
    QAction *action = toggle == 0 ? w.bar->BoldAction() : toggle == 1 ? w.bar->ItalicAction() : w.bar->UnderlineAction();
    QCOMPARE(action->toolTip(), QString::fromLatin1(QTest::currentDataTag()));
    auto isSet = [toggle](const QTextCharFormat &format) {
        return toggle == 0 ? format.fontWeight() == QFont::Bold
               : toggle == 1 ? format.fontItalic()
                             : format.fontUnderline();
    };
    w.control->SetText(QStringLiteral("plain styled plain"));
    w.control->SetSelStart(6);
    w.control->SetSelLength(6);
    w.bar->SizeBox()->setFocus();

    QTest::mouseClick(w.bar->widgetForAction(action), Qt::LeftButton);

    QTextCursor probe(w.control->document());
    for (int position = 1; position <= w.control->Text().size(); ++position) {
        probe.setPosition(position);
        const bool inside = position > 6 && position <= 12;
        QVERIFY2(isSet(probe.charFormat()) == inside, qPrintable(QStringLiteral("at %1").arg(position)));
    }
    QCOMPARE(w.control->SelText(), QStringLiteral("styled"));
    // The editor has the focus back, to type on in the new style.
    QCOMPARE(w.top.focusWidget(), w.control);

    // The same button takes it off again.
    QVERIFY(action->isChecked());
    QTest::mouseClick(w.bar->widgetForAction(action), Qt::LeftButton);
    probe.setPosition(9);
    QVERIFY(!isSet(probe.charFormat()));
}

void TestCompanions::boldFollowsCaret()
{
    Window &w = *m_window;
    w.control->SetText(QStringLiteral("plain bold plain"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    w.Format(6, 10, bold);
    QSignalSpy changes(w.control->document(), &QTextDocument::contentsChange);

    w.control->SetSelStart(8);
    QVERIFY(w.bar->BoldAction()->isChecked());
    w.control->SetSelStart(2);
    QVERIFY(!w.bar->BoldAction()->isChecked());
    w.control->SetSelStart(9);
    QVERIFY(w.bar->BoldAction()->isChecked());
    // Following the caret changed nothing in the text.
    QCOMPARE(changes.count(), 0);
}

void TestCompanions::typedSizeApplies_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("size"); // 0: the text keeps its size
    QTest::newRow("listed size") << QStringLiteral("36") << 36.0;
    QTest::newRow("size not listed") << QStringLiteral("15") << 15.0;
    QTest::newRow("half point") << QStringLiteral("10.5") << 10.5;
    QTest::newRow("letters") << QStringLiteral("big") << 0.0;
    QTest::newRow("zero") << QStringLiteral("0") << 0.0;
}

void TestCompanions::typedSizeApplies()
{
    QFETCH(QString, typed);
    QFETCH(double, size);
    Window &w = *m_window;
    w.control->SetText(QStringLiteral("one two three"));
    QTextCursor probe(w.control->document());
    probe.setPosition(6);
    const double before = probe.charFormat().font().resolve(w.control->document()->defaultFont()).pointSizeF();
    w.control->SetSelStart(4);
    w.control->SetSelLength(3);
    QSignalSpy changes(w.control->document(), &QTextDocument::contentsChange);

    // Keys reach the line through the choice, as they do from the keyboard.
    QComboBox *box = w.bar->SizeBox();
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);

    probe.setPosition(6);
    const double now = probe.charFormat().font().resolve(w.control->document()->defaultFont()).pointSizeF();
    QCOMPARE(now, size > 0 ? size : before);
    probe.setPosition(2);
    QCOMPARE(probe.charFormat().font().resolve(w.control->document()->defaultFont()).pointSizeF(), before);
    if (size > 0) {
        // One step undoes the size.
        w.control->undo();
        probe.setPosition(6);
        QCOMPARE(probe.charFormat().font().resolve(w.control->document()->defaultFont()).pointSizeF(), before);
    } else {
        QCOMPARE(changes.count(), 0);
    }
}

void TestCompanions::fontAppliesAndFollows()
{
    Window &w = *m_window;
    QFontComboBox *box = w.bar->FontBox();
    QCOMPARE(box->toolTip(), QStringLiteral("Font"));
    QCOMPARE(w.bar->SizeBox()->toolTip(), QStringLiteral("Font size"));
    w.control->SetText(QStringLiteral("one two three"));
    w.control->SetSelStart(4);
    w.control->SetSelLength(3);
    const QString before = box->currentText();
    auto familyAt = [&](int position) {
        QTextCursor probe(w.control->document());
        probe.setPosition(position);
        const QStringList families = probe.charFormat().fontFamilies().toStringList();
        return families.isEmpty() ? QString() : families.constFirst();
    };

    // The next font of the list, by the keyboard.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    const QString chosen = box->currentText();
    QVERIFY(chosen != before);
    QCOMPARE(familyAt(6), chosen);
    QCOMPARE(familyAt(2), QString());
    QCOMPARE(familyAt(10), QString());

    // A font this system lacks is taken by its name.
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("Nowhere Sans"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(familyAt(6), QStringLiteral("Nowhere Sans"));
    QCOMPARE(w.top.focusWidget(), w.control);

    // The choice follows the caret.
    w.control->SetSelStart(2);
    QCOMPARE(box->currentText(), before);
    w.control->SetSelStart(5);
    QCOMPARE(box->currentText(), QStringLiteral("Nowhere Sans"));
}

void TestCompanions::focusPassingAppliesNothing()
{
    Window &w = *m_window;
    w.control->SetText(QStringLiteral("one two three"));
    QTextCharFormat odd;
    odd.setFontFamilies({QStringLiteral("No Such Family")});
    odd.setFontPointSize(13);
    w.Format(4, 7, odd);
    w.control->SetSelStart(5);
    w.control->SetSelLength(1);
    QCOMPARE(w.bar->FontBox()->currentText(), QStringLiteral("No Such Family"));
    QCOMPARE(w.bar->SizeBox()->currentText(), QStringLiteral("13"));
    QSignalSpy changes(w.control->document(), &QTextDocument::contentsChange);
    w.bar->FontBox()->setFocus();
    w.bar->SizeBox()->setFocus();
    w.control->setFocus();
    w.bar->FontBox()->setFocus();
    w.control->setFocus();
    QCOMPARE(changes.count(), 0);
}

void TestCompanions::alignmentAppliesAndFollows()
{
    Window &w = *m_window;
    QCOMPARE(w.bar->CentreAction()->toolTip(), QStringLiteral("Centre"));
    w.control->SetText(QStringLiteral("one\ntwo\nthree\nfour"));
    w.control->SetSelStart(5);                                // in "two"
    w.control->SetSelLength(5);                               // into "three"
    QTest::mouseClick(w.bar->widgetForAction(w.bar->CentreAction()), Qt::LeftButton);
    QCOMPARE(w.Paragraph(0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(w.Paragraph(1).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(w.Paragraph(2).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(w.Paragraph(3).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    w.control->SetSelStart(16); // "four"
    QVERIFY(w.bar->LeftAction()->isChecked());
    QVERIFY(!w.bar->CentreAction()->isChecked());
    w.control->SetSelStart(9); // "three"
    QVERIFY(w.bar->CentreAction()->isChecked());
    // Following the caret applied nothing.
    QCOMPARE(w.Paragraph(3).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void TestCompanions::statusFollowsCaretAndZoom()
{
    Window &w = *m_window;
    w.control->SetText(QStringLiteral("one\ntwo\nthree"));
    QCOMPARE(w.Field("Line"), QStringLiteral("Line 1"));
    QCOMPARE(w.Field("Col"), QStringLiteral("Col 1"));
    w.control->SetSelStart(6);
    QCOMPARE(w.Field("Line"), QStringLiteral("Line %1").arg(w.control->CaretLine()));
    QCOMPARE(w.Field("Col"), QStringLiteral("Col %1").arg(w.control->CaretColumn()));
    QCOMPARE(w.Field("Col"), QStringLiteral("Col 3"));
    QTest::keyClick(w.control, Qt::Key_Down);
    QCOMPARE(w.Field("Line"), QStringLiteral("Line %1").arg(w.control->CaretLine()));
    QCOMPARE(w.control->CaretLine(), 3);
    QCOMPARE(w.Field("Zoom"), QStringLiteral("Zoom 100%"));
    w.control->SetZoom(200);
    QCOMPARE(w.Field("Zoom"), QStringLiteral("Zoom 200%"));
    w.control->SetZoom(1000);
    QCOMPARE(w.Field("Zoom"), QStringLiteral("Zoom 400%"));
}

void TestCompanions::statusShowsOverwrite()
{
    Window &w = *m_window;
    // The jotter's owner turns overwriting on and off with the Insert key.
    TextControl *control = w.control;
    connect(control, &TextControl::KeyDown, control, [control](TextKey &key) {
        if (key.key == Qt::Key_Insert && key.modifiers == Qt::NoModifier) {
            control->setOverwriteMode(!control->overwriteMode());
            key.handled = true;
        }
    });
    QCOMPARE(w.Field("Mode"), QStringLiteral("INS"));
    QTest::keyClick(control, Qt::Key_Insert);
    QCOMPARE(w.Field("Mode"), QStringLiteral("OVR"));
    QTest::keyClick(control, Qt::Key_Insert);
    QCOMPARE(w.Field("Mode"), QStringLiteral("INS"));
}

void TestCompanions::rulerMeetsText_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<int>("left"); // indent, twips
    QTest::newRow("100%") << 100 << 0 << 0 << 0;
    QTest::newRow("100%, indented") << 100 << 0 << 0 << 3 * Centimetre;
    QTest::newRow("200%") << 200 << 0 << 0 << 0;
    QTest::newRow("200%, scrolled") << 200 << 150 << 0 << 0;
    QTest::newRow("200%, scrolled, indented") << 200 << 150 << 0 << 3 * Centimetre;
    QTest::newRow("50%, indented") << 50 << 0 << 0 << 5 * Centimetre;
    QTest::newRow("wrapped at the window, indented") << 150 << 0 << 2 << 2 * Centimetre;
}

void TestCompanions::rulerMeetsText()
{
    QFETCH(int, zoom);
    QFETCH(int, scroll);
    QFETCH(int, viewMode);
    QFETCH(int, left);
    Window &w = *m_window;
    w.control->SetText(QStringLiteral("A paragraph of the jotter\nright"));
    QTextCursor last(w.control->document()->lastBlock());
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    last.mergeBlockFormat(right);
    w.control->SetViewMode(viewMode);
    w.control->SetZoom(zoom);
    w.control->SetIndents(left, 0, 0);
    w.control->SetSelStart(0);
    QCoreApplication::processEvents();
    if (scroll > 0) {
        QVERIFY2(w.control->horizontalScrollBar()->maximum() >= scroll, "the page is no wider than the window");
        w.control->horizontalScrollBar()->setValue(scroll);
        QCoreApplication::processEvents();
    }
    const RulerGeometry geometry = w.ruler->Geometry();
    const RulerIndents indents{w.control->IndentLeft(), w.control->IndentRight(), w.control->IndentFirstLine()};
    QCOMPARE(indents.left, left);
    // The caret at the paragraph's start stands where the ruler puts its indent.
    if (left > 0 && zoom != 100)
        QEXPECT_FAIL("", "the editor's zoom leaves paragraph indents at their size at 100%", Continue);
    QVERIFY2(std::abs(geometry.LeftX(indents) - w.CaretXOnRuler()) <= 1,
             qPrintable(QStringLiteral("ruler %1, caret %2").arg(geometry.LeftX(indents)).arg(w.CaretXOnRuler())));
    if (viewMode == 0)
        QCOMPARE(geometry.TextWidth(), w.control->Page().TextWidthTwips());
    // The end of a right-aligned paragraph stands at the ruler's right edge of the text.
    w.control->SetSelStart(w.control->Text().size());
    QCoreApplication::processEvents();
    QCOMPARE(w.control->IndentRight(), 0);
    const int rightX = w.ruler->Geometry().RightX({});
    QVERIFY2(std::abs(rightX - w.CaretXOnRuler()) <= 2,
             qPrintable(QStringLiteral("ruler %1, caret %2").arg(rightX).arg(w.CaretXOnRuler())));
}

void TestCompanions::rulerDragsIndent_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<RulerGeometry::Mark>("mark");
    QTest::addColumn<int>("toTwips"); // where the mark is dropped, from the text's left edge
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("firstLine");
    const int textWidth = DocumentPage().TextWidthTwips();
    using Mark = RulerGeometry::Mark;
    // Every paragraph starts with a left indent of 1 cm and a first line 1 cm further in.
    QTest::newRow("left indent to 3 cm") << 100 << Mark::LeftIndent << 3 * Centimetre << 3 * Centimetre << 0 << -Centimetre;
    QTest::newRow("left indent at 200%") << 200 << Mark::LeftIndent << 4 * Centimetre << 4 * Centimetre << 0 << -2 * Centimetre;
    QTest::newRow("first line to 4 cm") << 100 << Mark::FirstLine << 4 * Centimetre << Centimetre << 0 << 3 * Centimetre;
    QTest::newRow("right indent to 2 cm") << 100 << Mark::RightIndent << textWidth - 2 * Centimetre << Centimetre
                                          << 2 * Centimetre << Centimetre;
}

void TestCompanions::rulerDragsIndent()
{
    QFETCH(int, zoom);
    QFETCH(RulerGeometry::Mark, mark);
    QFETCH(int, toTwips);
    Window &w = *m_window;
    w.control->SetText(QStringLiteral("first\nsecond\nthird"));
    w.control->SetZoom(zoom);
    w.control->SetSelStart(0);
    w.control->SetSelLength(8); // "first" and into "second"
    w.control->SetIndents(Centimetre, 0, Centimetre);
    QCoreApplication::processEvents();

    const RulerGeometry geometry = w.ruler->Geometry();
    const RulerIndents start{Centimetre, 0, Centimetre};
    const int lower = w.ruler->height() - 3;
    const QPoint from = mark == RulerGeometry::Mark::FirstLine ? QPoint(geometry.FirstLineX(start), 2)
                        : mark == RulerGeometry::Mark::LeftIndent ? QPoint(geometry.LeftX(start), lower)
                                                                  : QPoint(geometry.RightX(start), lower);
    // Taken a little beside the mark's point, dropped as far from where it should land.
    const QPoint grab = from + QPoint(2, 0);
    const QPoint to(geometry.XOf(toTwips) + 2, from.y());
    QTest::mousePress(w.ruler, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(w.ruler, (grab + to) / 2);
    QTest::mouseMove(w.ruler, to);
    // Nothing changes in the text while the mark is under way.
    QCOMPARE(w.control->IndentLeft(), Centimetre);
    QCOMPARE(w.control->IndentFirstLine(), Centimetre);
    QTest::mouseRelease(w.ruler, Qt::LeftButton, Qt::NoModifier, to);

    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, firstLine);
    for (int paragraph : {0, 1}) {
        const QTextBlockFormat format = w.Paragraph(paragraph);
        QCOMPARE(int(std::lround(format.leftMargin() * 15)), left);
        QCOMPARE(int(std::lround(format.rightMargin() * 15)), right);
        QCOMPARE(int(std::lround(format.textIndent() * 15)), firstLine);
    }
    // The paragraph outside the selection stays.
    QCOMPARE(w.Paragraph(2).leftMargin(), 0.0);
    // One drag, one step to undo.
    w.control->undo();
    for (int paragraph : {0, 1}) {
        const QTextBlockFormat format = w.Paragraph(paragraph);
        QCOMPARE(int(std::lround(format.leftMargin() * 15)), Centimetre);
        QCOMPARE(int(std::lround(format.rightMargin() * 15)), 0);
        QCOMPARE(int(std::lround(format.textIndent() * 15)), Centimetre);
    }
}

void TestCompanions::rulerSetsMovesAndDropsTabs()
{
    Window &w = *m_window;
    w.control->SetText(QStringLiteral("a\tb\tc"));
    QCoreApplication::processEvents();
    RulerGeometry geometry = w.ruler->Geometry();
    const int lower = w.ruler->height() - 3;
    const int upper = 2;
    auto click = [&](int x, int y) { QTest::mouseClick(w.ruler, Qt::LeftButton, Qt::NoModifier, QPoint(x, y)); };

    // A click on the upper band sets nothing; on the lower band a tab, snapped to the grid.
    click(geometry.XOf(2 * Centimetre), upper);
    QCOMPARE(w.control->TabStops(), QList<int>{});
    click(geometry.XOf(2 * Centimetre) + 1, lower);
    QCOMPARE(w.control->TabStops(), QList<int>{2 * Centimetre});
    click(geometry.XOf(5 * Centimetre), lower);
    QCOMPARE(w.control->TabStops(), (QList<int>{2 * Centimetre, 5 * Centimetre}));
    // Left of the text no tab.
    click(geometry.XOf(-Centimetre), lower);
    QCOMPARE(w.control->TabStops(), (QList<int>{2 * Centimetre, 5 * Centimetre}));

    // The 5 cm tab dragged to 3 cm.
    QPoint at(geometry.XOf(5 * Centimetre), lower);
    QTest::mousePress(w.ruler, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(w.ruler, QPoint(geometry.XOf(3 * Centimetre), lower));
    QTest::mouseRelease(w.ruler, Qt::LeftButton, Qt::NoModifier, QPoint(geometry.XOf(3 * Centimetre), lower));
    QCOMPARE(w.control->TabStops(), (QList<int>{2 * Centimetre, 3 * Centimetre}));

    // The 2 cm tab dragged down off the ruler goes.
    at = QPoint(geometry.XOf(2 * Centimetre), lower);
    const QPoint below(at.x(), w.ruler->height() + 10);
    QTest::mousePress(w.ruler, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(w.ruler, below);
    QTest::mouseRelease(w.ruler, Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(w.control->TabStops(), QList<int>{3 * Centimetre});

    // At 200% the same place of the ruler is half as far into the text.
    w.control->SetZoom(200);
    QCoreApplication::processEvents();
    geometry = w.ruler->Geometry();
    click(geometry.XOf(0) + int(std::lround(4 * Centimetre * 2 / 15.0)), lower);
    QCOMPARE(w.control->TabStops(), (QList<int>{3 * Centimetre, 4 * Centimetre}));
}

QTEST_MAIN(TestCompanions)
#include "tst_companions.moc"

