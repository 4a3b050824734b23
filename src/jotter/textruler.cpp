#include "textruler.h"

#include "textcontrol.h"
#include "twips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The scale strip leaves this much of the ruler's height free above and below it.
constexpr int StripTop = 3;
constexpr int StripBottom = 5;
// Below the numbers the strip keeps room for the tab marks.
constexpr int TabRoom = 6;
// The height of an indent mark's triangle.
constexpr int MarkHeight = 6;
// The size of a tab mark's "L".
constexpr int TabMarkSize = 4;

/** The ruler's label step in centimetres: the first of 1, 2, 5, 10 ... whose labels do not touch. */
int LabelStep(double pixelsPerCentimetre, int labelWidth)
{
    static constexpr int Steps[] = {1, 2, 5, 10, 20, 50};
    for (int step : Steps) {
        if (step * pixelsPerCentimetre >= labelWidth + 6)
            return step;
    }
    return 100;
}

QPolygon Triangle(int x, int baseY, int tipY)
{
    const int half = RulerGeometry::IndentReach - 1;
    return QPolygon({QPoint(x - half, baseY), QPoint(x + half, baseY), QPoint(x, tipY)});
}

} // namespace

TextRuler::TextRuler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TextRuler"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Hovering over a mark shows that it can be dragged.
    setMouseTracking(true);
    QFont small = font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    setFont(small);
}

TextRuler::~TextRuler() { Link(nullptr); }

void TextRuler::Link(TextControl *control)
{
    for (const QMetaObject::Connection &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    if (m_control) {
        m_control->removeEventFilter(this);
        m_control->viewport()->removeEventFilter(this);
    }
    m_control = control;
    m_drag = {};
    if (control) {
        auto repaint = [this] { update(); };
        m_links = {
            connect(control, &QTextEdit::cursorPositionChanged, this, repaint),
            connect(control, &QTextEdit::textChanged, this, repaint),
            connect(control, &TextControl::ZoomChanged, this, repaint),
            connect(control, &TextControl::PageChanged, this, repaint),
            connect(control, &TextControl::ViewModeChanged, this, repaint),
            connect(control->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint),
            connect(control->horizontalScrollBar(), &QScrollBar::rangeChanged, this, repaint),
            // A control going away is a QWidget by now: forget it before painting.
            connect(control, &QObject::destroyed, this, [this] {
                m_control = nullptr;
                m_watchedControl = m_watchedViewport = nullptr;
                update();
            }),
        };
        // The viewport moves within the editor when its margins or frame change.
        control->installEventFilter(this);
        control->viewport()->installEventFilter(this);
        m_watchedControl = control;
        m_watchedViewport = control->viewport();
    } else {
        m_watchedControl = m_watchedViewport = nullptr;
    }
    update();
}

bool TextRuler::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as objects: the control may be half destroyed when its last events come.
    if (watched && (watched == m_watchedControl || watched == m_watchedViewport)) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

QSize TextRuler::sizeHint() const
{
    return {400, std::max(24, StripTop + 1 + fontMetrics().height() + TabRoom + StripBottom)};
}

QSize TextRuler::minimumSizeHint() const { return {50, sizeHint().height()}; }

int TextRuler::ViewportLeft() const
{
    return mapFromGlobal(m_control->viewport()->mapToGlobal(QPoint(0, 0))).x();
}

int TextRuler::TextLeft() const
{
    if (!m_control)
        return 0;
    const QTextDocument *document = m_control->document();
    // The first paragraph of the page lays out where the text starts, in view pixels.
    double left = document->documentMargin() * m_control->Zoom() / 100.0;
    const QTextBlock first = document->rootFrame()->begin().currentBlock();
    if (first.isValid() && first.layout() && first.layout()->lineCount() > 0)
        left = first.layout()->position().x();
    return ViewportLeft() + int(std::lround(left));
}

int TextRuler::TextWidthTwips() const
{
    if (!m_control)
        return 0;
    if (m_control->ViewMode() != 2)
        return m_control->Page().TextWidthTwips();
    // Lines wrap at the window: the text is as wide as the viewport leaves it.
    const double margin = TextLeft() - ViewportLeft();
    const double pixels = std::max(0.0, m_control->viewport()->width() - 2 * margin);
    return int(std::lround(pixels * Twips::PerPixel * 100.0 / m_control->Zoom()));
}

RulerGeometry TextRuler::Geometry() const
{
    if (!m_control)
        return RulerGeometry(100, 0, 0, 0, height());
    return RulerGeometry(m_control->Zoom(), TextLeft(), m_control->horizontalScrollBar()->value(),
                         TextWidthTwips(), height());
}

RulerIndents TextRuler::CaretIndents() const
{
    if (!m_control)
        return {};
    return {m_control->IndentLeft(), m_control->IndentRight(), m_control->IndentFirstLine()};
}

void TextRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_control)
        return;
    const RulerGeometry geometry = Geometry();
    DrawScale(painter, geometry);
    const bool dragging = m_drag.mark != RulerGeometry::Mark::None;
    DrawMarks(painter, geometry, dragging ? m_dragIndents : CaretIndents(),
              dragging ? m_dragTabs : m_control->TabStops());
}

void TextRuler::DrawScale(QPainter &painter, const RulerGeometry &geometry) const
{
    const DocumentPage &page = m_control->Page();
    const int textWidth = geometry.TextWidth();
    const int pageLeft = geometry.XOf(-page.leftTwips);
    const int textLeft = geometry.XOf(0);
    const int textRight = geometry.XOf(textWidth);
    const int pageRight = geometry.XOf(textWidth + page.rightTwips);
    const int top = StripTop;
    const int bottom = height() - StripBottom;
    const QRect strip(pageLeft, top, pageRight - pageLeft, bottom - top);

    // Margins shaded, the text's width white, as on the page.
    painter.fillRect(strip, palette().mid());
    painter.fillRect(QRect(textLeft, top, textRight - textLeft, bottom - top), palette().base());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(strip.adjusted(0, 0, -1, -1));

    const double perCentimetre = Twips::PerCentimetre * geometry.PixelsPerTwip();
    const QFontMetrics metrics = fontMetrics();
    const int step = LabelStep(perCentimetre, metrics.horizontalAdvance(QStringLiteral("88")));
    // Quarter centimetres where they stay apart, else halves, else none.
    const int parts = perCentimetre >= 24 ? 4 : perCentimetre >= 10 ? 2 : 1;
    const int firstPart = int(std::floor(-double(page.leftTwips) / Twips::PerCentimetre * parts));
    const int lastPart = int(std::ceil(double(textWidth + page.rightTwips) / Twips::PerCentimetre * parts));
    const int middle = top + 1 + metrics.height() / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect visible = rect();
    for (int part = firstPart; part <= lastPart; ++part) {
        const int twips = int(std::lround(double(part) * Twips::PerCentimetre / parts));
        const int x = geometry.XOf(twips);
        if (x < strip.left() || x > strip.right() || x < visible.left() - 20 || x > visible.right() + 20)
            continue;
        if (part % parts != 0) {
            const bool half = std::abs(part % parts) * 2 == parts;
            const int tick = half ? 3 : 1;
            painter.drawLine(x, middle - tick, x, middle + tick);
            continue;
        }
        const int centimetre = part / parts;
        if (centimetre == 0)
            continue;
        if (centimetre % step != 0) {
            painter.drawLine(x, middle - 3, x, middle + 3);
            continue;
        }
        const QString label = QString::number(std::abs(centimetre));
        const int width = metrics.horizontalAdvance(label);
        painter.drawText(QRect(x - width, top + 1, 2 * width, metrics.height()), Qt::AlignCenter, label);
    }
}

void TextRuler::DrawMarks(QPainter &painter, const RulerGeometry &geometry, const RulerIndents &indents,
                          const QList<int> &tabs) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().button());
    const int bottom = height() - 1;
    painter.drawPolygon(Triangle(geometry.FirstLineX(indents), 0, MarkHeight));
    painter.drawPolygon(Triangle(geometry.LeftX(indents), bottom, bottom - MarkHeight));
    painter.drawPolygon(Triangle(geometry.RightX(indents), bottom, bottom - MarkHeight));

    QPen tabPen(palette().color(QPalette::WindowText), 2);
    tabPen.setCapStyle(Qt::FlatCap);
    painter.setPen(tabPen);
    const int base = height() - StripBottom - 2;
    for (int i = 0; i < tabs.size(); ++i) {
        if (m_tabOff && m_drag.mark == RulerGeometry::Mark::Tab && i == m_drag.tab)
            continue;
        const int x = geometry.XOf(tabs.at(i));
        painter.drawLine(x, base - TabMarkSize, x, base);
        painter.drawLine(x, base, x + TabMarkSize, base);
    }
}

void TextRuler::mousePressEvent(QMouseEvent *event)
{
    if (!m_control || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const RulerGeometry geometry = Geometry();
    const QPoint point = event->position().toPoint();
    m_dragIndents = CaretIndents();
    m_dragTabs = m_control->TabStops();
    m_moved = false;
    m_tabOff = false;
    m_pressX = point.x();
    RulerGeometry::Hit hit = geometry.HitTest(point, m_dragIndents, m_dragTabs);
    switch (hit.mark) {
    case RulerGeometry::Mark::FirstLine:
        m_grab = point.x() - geometry.FirstLineX(m_dragIndents);
        break;
    case RulerGeometry::Mark::LeftIndent:
        m_grab = point.x() - geometry.LeftX(m_dragIndents);
        break;
    case RulerGeometry::Mark::RightIndent:
        m_grab = point.x() - geometry.RightX(m_dragIndents);
        break;
    case RulerGeometry::Mark::Tab:
        m_grab = point.x() - geometry.XOf(m_dragTabs.at(hit.tab));
        break;
    case RulerGeometry::Mark::None: {
        // A click on the lower band sets a tab there, which the same drag may then move.
        const int tab = geometry.InLowerBand(point.y()) ? geometry.TabAt(point.x()) : -1;
        if (tab < 0)
            return;
        m_dragTabs = RulerGeometry::WithTab(m_dragTabs, tab);
        m_control->SetTabStops(m_dragTabs);
        hit = {RulerGeometry::Mark::Tab, int(m_dragTabs.indexOf(tab))};
        m_grab = 0;
        break;
    }
    }
    m_drag = hit;
    update();
}

void TextRuler::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (!m_control)
        return;
    const RulerGeometry geometry = Geometry();
    if (m_drag.mark == RulerGeometry::Mark::None) {
        const RulerGeometry::Hit hover = geometry.HitTest(point, CaretIndents(), m_control->TabStops());
        setCursor(hover.mark == RulerGeometry::Mark::None ? Qt::ArrowCursor : Qt::SizeHorCursor);
        return;
    }
    m_moved = m_moved || point.x() != m_pressX;
    if (m_drag.mark == RulerGeometry::Mark::Tab) {
        m_tabOff = point.y() >= height();
        const int tab = geometry.TabAt(point.x() - m_grab);
        if (!m_tabOff && tab >= 0 && m_moved)
            m_dragTabs[m_drag.tab] = tab;
    } else {
        m_dragIndents = geometry.Dragged(m_drag.mark, point.x() - m_grab, CaretIndents());
    }
    update();
}

void TextRuler::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag.mark == RulerGeometry::Mark::None) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    EndDrag(event->position().toPoint());
}

void TextRuler::EndDrag(QPoint point)
{
    const RulerGeometry::Hit drag = m_drag;
    m_drag = {};
    if (!m_control) {
        update();
        return;
    }
    if (drag.mark == RulerGeometry::Mark::Tab) {
        QList<int> tabs = m_dragTabs;
        if (point.y() >= height()) {
            tabs.removeAt(drag.tab);
        } else {
            // A tab moved onto another stays one.
            const int moved = tabs.takeAt(drag.tab);
            tabs = RulerGeometry::WithTab(tabs, moved);
        }
        if (tabs != m_control->TabStops())
            m_control->SetTabStops(tabs);
    } else if (m_moved) {
        const RulerGeometry geometry = Geometry();
        const RulerIndents start = CaretIndents();
        const RulerIndents indents = geometry.Dragged(drag.mark, point.x() - m_grab, start);
        if (indents != start)
            m_control->SetIndents(indents.left, indents.right, indents.firstLine);
    }
    m_tabOff = false;
    update();
}
